#pragma once

#include "platform/ui/LaidOutControls.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <type_traits>
#include <utility>

class QKeyEvent;

// How a window is being closed, as Form_QueryUnload is told.
enum VbQueryUnloadMode : int {
    vbFormControlMenu = 0,
    vbFormCode = 1,
};

// What Enter does in one control, whatever the window chose for the rest.
enum class EnterKey {
    Keep,               // the control has Enter and the focus stays (a grid taking its row)
    MoveOn,             // the focus moves on as with Tab; the control never sees Enter
    DeliverThenMoveOn,  // the control has Enter first (a remarks box types its new line), then the focus moves on
};

// The base of every window: the old form lifecycle (one shared instance per window
// class, Initialize once, Load / Activate / QueryUnload / Unload), key preview, Enter as
// Tab, and Validate on the controls that have a validator.
//
// Every opening starts from the layout: the controls as they stand when the window is first
// initialized (as shared() makes it, or at its first Load) are recorded, and put back each time
// the window unloads, after Form_Unload, without running any handler. What the window object
// holds in its own members (the values a caller hands over before Show) stays. A caller may
// still set a control of an unloaded window before Show: Load keeps it.
//
// It is also where the window's own code meets Qt: every hook, validator, key handler and
// guarded slot runs inside it, and an error that leaves one (a DbError, any std::exception)
// is shown to the clerk and leaves the window as it was, instead of ending the program.
class FormBase : public QDialog {
    Q_OBJECT
public:
    explicit FormBase(QWidget* parent = nullptr);
    ~FormBase() override;

    // The window class's one instance, made (and initialized) on first use. It is kept until
    // released, and goes as the application object does at the latest.
    template<class T>
    static T& shared()
    {
        static_assert(std::is_base_of_v<FormBase, T>);
        FormBase*& slot = registry()[std::type_index(typeid(T))];
        if (!slot) {
            slot = new T;
            releaseWithApplication();
        }
        slot->initialize();
        return static_cast<T&>(*slot);
    }
    // The next shared<T>() makes a fresh instance.
    template<class T>
    static void release()
    {
        releaseInstance(std::type_index(typeid(T)));
    }
    // Releases every shared instance: the session's end does, before its connection goes.
    static void releaseAll();

    // A Form_Load that fails leaves the window unloaded (and hidden), so the next Load or
    // Show runs it again.
    void Load();
    // True when the window did unload; false when a handler set Cancel or failed. An Unload
    // that comes while one is already asking (a timer firing while Form_QueryUnload's
    // question is up) runs no hook and answers false: the question being asked decides.
    bool Unload();
    // Modal: returns the window's result once it has closed; modeless: 0.
    int Show(bool modal = false);
    bool isLoaded() const { return stage_ == Stage::Loaded; }

    // Under key preview Form_KeyPress sees every typed character before the control does.
    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }
    // Enter moves the focus on as Tab does, in every single-line control of the window. A
    // window with a default button leaves Enter to that button instead.
    void setEnterAsTab(bool on) { enterAsTab_ = on; }
    bool enterAsTab() const { return enterAsTab_; }
    // Overrides the window's choice for one control.
    static void setEnterKey(QWidget* control, EnterKey what);
    // The control's own key handler (its KeyPress): it sees each typed character after
    // Form_KeyPress, whether key preview is on or not, and may change or swallow it as
    // Form_KeyPress can.
    void setKeyPress(QWidget* control, std::function<void(int& KeyAscii)> handler);
    // Moves the focus on as Tab does, validating the control being left. Called from
    // Form_KeyPress, it waits until the key (an Enter left as 13) has reached the control;
    // anywhere else (a change or click handler), until the event being handled is done.
    void SendTab();
    // From a key handler that has put the focus where it belongs (after its message): the Tab
    // asked for on the way is not sent, as the old message box took that keystroke.
    void CancelTab() { tabAfterKey_ = false; }

    // The window's cancel button: Escape presses it. Without one Escape does nothing. Like its
    // key, a click on it does not ask the control being left first, unless setCausesValidation
    // says so: a clerk who gives up is never held in a box by its refusal or its question.
    void setCancelButton(QAbstractButton* button) { cancelButton_ = button; }

    // Runs when the focus is about to leave the control; false keeps it there, and so does
    // a validator that fails.
    void setValidator(QWidget* control, std::function<bool()> validate);
    // From a validator that lets the focus go: it lands in control (the box complained about,
    // which may be the one being left) instead of where the clerk sent it, as the old Validate
    // handler's SetFocus did.
    void redirectFocus(QWidget* control);
    // From a validator that lets the focus go: the press moving the focus to a button (a click
    // or the button's own key) does not press it. The validator has changed what the box shows
    // (a code completed to its room), and the clerk sees it before any command runs; a Tab or
    // Enter moves on as ever.
    void holdPress() { pressHeld_ = true; }
    // Whether a control takes the focus only once the one it came from is validated: every
    // control does but the window's cancel button, unless set here. A control left for one that
    // does not is asked later, when the focus goes on from there to one that does (its refusal
    // brings the focus back to it), unless the focus comes back to it first or it can no longer
    // take the focus (hidden or disabled since).
    static void setCausesValidation(QWidget* control, bool causes);

    // Wraps a slot so that an error leaving it is shown instead of ending the program:
    //   connect(cmdSave, &QPushButton::clicked, this, guard([this] { cmdSave_Click(); }));
    // The handler takes as many of the signal's arguments as it names.
    template<class Fn>
    static auto guard(Fn fn)
    {
        return [fn = std::move(fn)]<class... Args>(Args&&... args)
            requires std::invocable<const Fn&, Args...>
        {
            attempt([&] { std::invoke(fn, std::forward<Args>(args)...); });
        };
    }

    void setVisible(bool visible) override;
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

    // While the window is shown it sees the application's events here first (key preview,
    // Validate); a window overriding it hands what it does not take to FormBase's.
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    class ApplicationFilter;
    enum class Stage { Unloaded, Loading, Loaded };

    // Runs window code; an error leaving it is shown to the clerk and answered with false.
    template<class Work>
    static bool attempt(Work&& work)
    {
        try {
            std::forward<Work>(work)();
            return true;
        } catch (const std::exception& e) {
            reportFailure(describe(e));
            return false;
        }
    }
    static QString describe(const std::exception& e);
    static void reportFailure(const QString& description);

    static std::map<std::type_index, FormBase*>& registry();
    static void releaseInstance(std::type_index type);
    // Has releaseAll run as the application object goes, for the instances still kept then.
    static void releaseWithApplication();

    // False while Form_Initialize has not run through.
    bool initialize();
    bool filterShown(QObject* watched, QEvent* e);
    void watchApplication(bool on);
    bool previewKey(QWidget* receiver, QKeyEvent* key);
    // Presses the button the way a click does: the focus goes to it first, and it is pressed
    // only if it then holds the focus.
    void pressButton(QAbstractButton* button);
    // A question came up while the clerk's press on the button moved the focus, and the answer
    // let the focus go: the box took the release, so the press goes on as a click of its own.
    void clickAfterQuestion(QAbstractButton* button);
    EnterKey enterKeyOf(QWidget* control) const;
    bool hasDefaultButton() const;
    // Moves the focus on from the focused control of this window, if it may leave.
    void moveOn();
    // Runs the validator of the control the focus is leaving for target, unless target skips it;
    // a control left earlier for one that skips it is asked first.
    bool approveLeaving(QWidget* control, QWidget* target);
    bool hasValidator(QWidget* control);
    // The control's validator, if it has one: false when it refused.
    bool askValidator(QWidget* control);
    // A click has moved the focus of this window while it was not active: false when the
    // control left refused it (the focus is back there) or held the press (the focus stays on
    // the button): the click must not land either way.
    bool approveSilentMove();
    // After a validator that let the focus go to now: true when it held the press moving the
    // focus to a button, which must not land.
    bool takeHeldPress(QWidget* now);
    void onFocusChanged(QWidget* old, QWidget* now);

    bool initialized_ = false;
    std::unique_ptr<LaidOutControls> laidOut_;
    Stage stage_ = Stage::Unloaded;
    bool unloading_ = false;
    bool keyPreview_ = false;
    bool enterAsTab_ = false;
    bool validating_ = false;
    bool focusRedirected_ = false;
    bool pressHeld_ = false;
    bool deliveringKey_ = false;
    // Set while a key is with Form_KeyPress or on its way to the control: SendTab waits for it.
    bool keyInHand_ = false;
    bool tabAfterKey_ = false;
    bool activating_ = false;
    bool activationFromFailure_ = false;
    int unloadMode_ = vbFormCode;
    QMetaObject::Connection focusWatch_;
    QPointer<QAbstractButton> cancelButton_;
    struct Validator {
        QPointer<QWidget> control;
        std::function<bool()> validate;
    };
    std::map<QWidget*, Validator> validators_;
    struct KeyHandler {
        QPointer<QWidget> control;
        std::function<void(int&)> handle;
    };
    std::map<QWidget*, KeyHandler> keyHandlers_;
    // A control whose validator has just passed for a move the focus is still making.
    QPointer<QWidget> justValidated_;
    // A control refused the focus, or its validator held the press; the click that moved it
    // must not land.
    QPointer<QWidget> refusedClick_;
    // The control the focus has just moved to after the validator asked a question and let it go.
    QPointer<QWidget> askedOnTheWay_;
    // A button this window clicked itself after a question: the release of the clerk's press,
    // should it still come, is not a second click.
    QPointer<QAbstractButton> releaseTaken_;
    // The control of this window that had the focus last, kept while the focus is elsewhere.
    QPointer<QWidget> lastFocus_;
    // A control left for one that takes the focus without validating (the cancel button), its
    // validator not run yet: it is asked when the focus moves on to a control that validates,
    // unless the focus comes back to it first.
    QPointer<QWidget> unasked_;
};
