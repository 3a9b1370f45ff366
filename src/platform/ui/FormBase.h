#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>
#include <map>
#include <typeindex>
#include <type_traits>

class QKeyEvent;

// How a window is being closed, as Form_QueryUnload is told.
enum VbQueryUnloadMode : int {
    vbFormControlMenu = 0,
    vbFormCode = 1,
};

// The base of every window: the old form lifecycle (one shared instance per window
// class, Initialize once, Load / Activate / QueryUnload / Unload), Enter as Tab under
// key preview, and Validate on the controls that have a validator.
class FormBase : public QDialog {
    Q_OBJECT
public:
    explicit FormBase(QWidget* parent = nullptr);
    ~FormBase() override;

    // The window class's one instance, made (and initialized) on first use.
    template<class T>
    static T& shared()
    {
        static_assert(std::is_base_of_v<FormBase, T>);
        FormBase*& slot = registry()[std::type_index(typeid(T))];
        if (!slot)
            slot = new T;
        slot->initialize();
        return static_cast<T&>(*slot);
    }
    // The next shared<T>() makes a fresh instance.
    template<class T>
    static void release()
    {
        releaseInstance(std::type_index(typeid(T)));
    }
    static void releaseAll();

    void Load();
    // True when the window did unload; false when a handler set Cancel.
    bool Unload();
    // Modal: returns the window's result once it has closed; modeless: 0.
    int Show(bool modal = false);
    bool isLoaded() const { return loaded_; }

    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }
    // Controls where Enter keeps its own meaning even under key preview.
    static void setEnterAsTab(QWidget* control, bool enabled);

    // Runs when the focus is about to leave the control; false keeps it there.
    void setValidator(QWidget* control, std::function<bool()> validate);
    // A control that may take the focus without the one it came from being validated.
    static void setCausesValidation(QWidget* control, bool causes);

    void done(int result) override;

protected:
    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Resize() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { Q_UNUSED(Cancel) Q_UNUSED(UnloadMode) }
    virtual void Form_Unload(int& Cancel) { Q_UNUSED(Cancel) }
    // Under key preview, every typed character passes here before the control sees it:
    // set KeyAscii to 0 to swallow it, or to another character to type that instead.
    virtual void Form_KeyPress(int& KeyAscii) { Q_UNUSED(KeyAscii) }

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    static std::map<std::type_index, FormBase*>& registry();
    static void releaseInstance(std::type_index type);

    void initialize();
    bool previewKey(QWidget* receiver, QKeyEvent* key);
    // Runs the validator of the control the focus is leaving for target, unless target skips it.
    bool approveLeaving(QWidget* control, QWidget* target);
    void onFocusChanged(QWidget* old, QWidget* now);

    bool initialized_ = false;
    bool loaded_ = false;
    bool keyPreview_ = false;
    bool validating_ = false;
    bool retypingKey_ = false;
    int unloadMode_ = vbFormCode;
    struct Validator {
        QPointer<QWidget> control;
        std::function<bool()> validate;
    };
    std::map<QWidget*, Validator> validators_;
    // A control whose validator has just passed for a move the focus is still making.
    QPointer<QWidget> justValidated_;
    // A control refused the focus; the click that tried to give it must not land.
    QPointer<QWidget> refusedClick_;
};
