#include "platform/ui/FormBase.h"

#include "platform/sql/DbError.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"

#include <QAbstractItemView>
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcutEvent>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const char* const EnterKeyProperty = "korvisEnterKey";
const char* const CausesValidationProperty = "korvisCausesValidation";

bool propertyOr(const QWidget* control, const char* name, bool fallback)
{
    const QVariant value = control->property(name);
    return value.isValid() ? value.toBool() : fallback;
}

// Enter is a multi-line box's new line; on a button, Form_KeyPress decides what it does.
bool keepsEnter(QWidget* control)
{
    return qobject_cast<QTextEdit*>(control) || qobject_cast<QPlainTextEdit*>(control)
        || qobject_cast<QPushButton*>(control);
}

// Controls that use Tab themselves: the focus does not move, so nothing is validated.
bool keepsTab(QWidget* control)
{
    if (auto* edit = qobject_cast<QTextEdit*>(control))
        return !edit->tabChangesFocus();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return !edit->tabChangesFocus();
    if (auto* view = qobject_cast<QAbstractItemView*>(control))
        return view->tabKeyNavigation();
    return false;
}

QWidget* nextTabStop(QWidget* from, bool forward)
{
    for (QWidget* w = from;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == from)
            return nullptr;
        if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible()
            && w->isEnabled() && !w->focusProxy())
            return w;
    }
}

int keyForAscii(int ascii)
{
    if (ascii == '\r')
        return Qt::Key_Return;
    return QChar(ascii).toUpper().unicode();
}

} // namespace

// One application filter hands each event to the windows on screen, the last shown first; a
// hidden window sees nothing. Not one filter per window: Qt walks qApp's filters by index
// while an event passes, and installing one prepends it, so a window shown from a key handler
// would shift the list under that key and a window could see the same key twice.
class FormBase::ApplicationFilter final : public QObject {
public:
    static ApplicationFilter* current() { return instance(); }
    static ApplicationFilter& get()
    {
        QPointer<ApplicationFilter>& filter = instance();
        if (!filter) {
            filter = new ApplicationFilter(qApp);
            qApp->installEventFilter(filter);
        }
        return *filter;
    }

    void add(FormBase* form)
    {
        shown_.removeAll(form);
        shown_.prepend(form);
    }
    void remove(FormBase* form) { shown_.removeAll(form); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // A handler may show, hide or delete windows meanwhile; one gone from the screen on
        // the way sees no more of this event.
        const QList<FormBase*> windows = shown_;
        for (FormBase* form : windows)
            if (shown_.contains(form) && form->filterShown(watched, e))
                return true;
        return false;
    }

private:
    using QObject::QObject;

    // Owned by the application, so a test program's next QApplication gets a new one.
    static QPointer<ApplicationFilter>& instance()
    {
        static QPointer<ApplicationFilter> filter;
        return filter;
    }

    QList<FormBase*> shown_;
};

FormBase::FormBase(QWidget* parent)
    : QDialog(parent)
{
}

FormBase::~FormBase()
{
    // Hiding in ~QDialog moves the focus, and this part of the object is gone by then.
    watchApplication(false);
    auto& forms = registry();
    for (auto it = forms.begin(); it != forms.end(); ++it) {
        if (it->second == this) {
            forms.erase(it);
            break;
        }
    }
}

QString FormBase::describe(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->description();
    return QString::fromUtf8(e.what());
}

void FormBase::reportFailure(const QString& description)
{
    MsgBox(description, vbOKOnly | vbCritical);
}

std::map<std::type_index, FormBase*>& FormBase::registry()
{
    static std::map<std::type_index, FormBase*> forms;
    return forms;
}

void FormBase::releaseInstance(std::type_index type)
{
    auto& forms = registry();
    const auto found = forms.find(type);
    if (found == forms.end())
        return;
    FormBase* form = found->second;
    forms.erase(found);
    delete form;
}

void FormBase::releaseAll()
{
    for (auto& [type, form] : std::exchange(registry(), {}))
        delete form;
}

void FormBase::releaseWithApplication()
{
    // QApplication's destructor runs the post routines first, while a widget may still be
    // deleted; a window left past it never would be. An application runs its routines once and
    // forgets them, so each window made adds the routine again, taken out first to run it once.
    qRemovePostRoutine(&FormBase::releaseAll);
    qAddPostRoutine(&FormBase::releaseAll);
}

bool FormBase::initialize()
{
    if (!laidOut_)
        laidOut_ = std::make_unique<LaidOutControls>(*this);
    if (initialized_)
        return true;
    // Marked first: a Form_Initialize that asks for its own shared window must not run again.
    initialized_ = true;
    initialized_ = attempt([this] { Form_Initialize(); });
    return initialized_;
}

void FormBase::Load()
{
    if (stage_ != Stage::Unloaded || !initialize())
        return;
    // Loading, not yet loaded: a Form_Load that unloads its window is honoured.
    stage_ = Stage::Loading;
    // Enter presses a button only where the window made it the default one, as the old
    // windows did; QDialog would make every push button a candidate.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (!button->isDefault())
            button->setAutoDefault(false);
    laidOut_->startTimers();
    const bool succeeded = attempt([this] {
        HourglassCursor hourglass;
        Form_Load();
    });
    if (stage_ != Stage::Loading)
        return;
    if (succeeded) {
        stage_ = Stage::Loaded;
        return;
    }
    // A window filled halfway is not shown; the next Show loads it again from the start. The
    // unload hooks do not run: there is nothing loaded for them to put away.
    stage_ = Stage::Unloaded;
    hide();
    laidOut_->restore();
}

bool FormBase::Unload()
{
    if (stage_ == Stage::Unloaded)
        return true;
    done(result());
    return stage_ == Stage::Unloaded;
}

int FormBase::Show(bool modal)
{
    Load();
    if (stage_ == Stage::Unloaded)
        return QDialog::Rejected;
    if (modal)
        return prompt().runModal(*this);
    show();
    raise();
    activateWindow();
    return QDialog::Rejected;
}

void FormBase::setEnterKey(QWidget* control, EnterKey what)
{
    control->setProperty(EnterKeyProperty, static_cast<int>(what));
}

void FormBase::setKeyPress(QWidget* control, std::function<void(int& KeyAscii)> handler)
{
    keyHandlers_.insert_or_assign(control, KeyHandler{control, std::move(handler)});
}

void FormBase::setCausesValidation(QWidget* control, bool causes)
{
    control->setProperty(CausesValidationProperty, causes);
}

void FormBase::setValidator(QWidget* control, std::function<bool()> validate)
{
    validators_.insert_or_assign(control, Validator{control, std::move(validate)});
}

void FormBase::SendTab()
{
    if (keyInHand_) {
        tabAfterKey_ = true;
        return;
    }
    QMetaObject::invokeMethod(this, [this] { moveOn(); }, Qt::QueuedConnection);
}

void FormBase::setVisible(bool visible)
{
    // Watching before the window shows, so the focus it takes on the way is seen too.
    if (visible)
        watchApplication(true);
    QDialog::setVisible(visible);
    if (!isVisible())
        watchApplication(false);
}

void FormBase::watchApplication(bool on)
{
    if (on) {
        ApplicationFilter::get().add(this);
        if (!focusWatch_)
            focusWatch_ = connect(qApp, &QApplication::focusChanged, this, &FormBase::onFocusChanged);
        return;
    }
    if (ApplicationFilter* filter = ApplicationFilter::current())
        filter->remove(this);
    disconnect(std::exchange(focusWatch_, {}));
    lastFocus_.clear();
    unasked_.clear();
}

void FormBase::done(int result)
{
    // accept(), reject(), the close box and Unload all end here, so every way out asks first.
    const int mode = std::exchange(unloadMode_, vbFormCode);
    const bool loaded = stage_ != Stage::Unloaded;
    if (loaded) {
        // A second way out while the first one is still asking (a poller firing during
        // Form_QueryUnload's question) leaves the answer to the question being asked.
        if (unloading_)
            return;
        const QScopedValueRollback asking(unloading_, true);
        int Cancel = 0;
        // A hook that fails keeps the window, as Cancel does.
        if (!attempt([&] { Form_QueryUnload(Cancel, mode); }))
            Cancel = 1;
        if (!Cancel && !attempt([&] { Form_Unload(Cancel); }))
            Cancel = 1;
        if (Cancel)
            return;
        stage_ = Stage::Unloaded;
    }
    QDialog::done(result);
    // Hidden first: a control hidden or disabled on the way moves no focus and runs no validator.
    if (loaded)
        laidOut_->restore();
}

bool FormBase::event(QEvent* e)
{
    bool handled = true;
    // Form_Resize, and the handlers of a window built on this one (a key or close handler of
    // its own); a close whose handler failed is refused.
    if (!attempt([&] { handled = QDialog::event(e); }))
        e->ignore();
    if (e->type() == QEvent::WindowActivate && !activating_ && !std::exchange(activationFromFailure_, false)) {
        const QScopedValueRollback once(activating_, true);
        const bool activated = attempt([this] { Form_Activate(); });
        // The failure's message box took the activation; handing it back is no new visit.
        activationFromFailure_ = !activated && !isActiveWindow();
    }
    return handled;
}

void FormBase::closeEvent(QCloseEvent* e)
{
    unloadMode_ = vbFormControlMenu;
    QDialog::closeEvent(e);
    unloadMode_ = vbFormCode;
}

void FormBase::keyPressEvent(QKeyEvent* e)
{
    // The old windows did not close on Escape, a clerk would lose what was typed; only a
    // cancel button answers it.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        if (cancelButton_ && cancelButton_->isEnabled())
            cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FormBase::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

bool FormBase::filterShown(QObject* watched, QEvent* e)
{
    bool taken = false;
    // A key whose handler failed is not typed; a click whose handler failed does not land.
    if (!attempt([&] { taken = eventFilter(watched, e); }))
        return true;
    return taken;
}

bool FormBase::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseButtonRelease && type != QEvent::Shortcut)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || receiver->window() != this)
        return false;

    if (type == QEvent::Shortcut) {
        auto* button = qobject_cast<QAbstractButton*>(receiver);
        if (!button || static_cast<QShortcutEvent*>(e)->isAmbiguous())
            return false;
        pressButton(button);
        return true;
    }

    if (type == QEvent::KeyPress) {
        // A key the control ignores travels up through its parents; look at it once, where it starts.
        QWidget* focus = focusWidget();
        if (receiver != focus && !(receiver == this && !focus))
            return false;
        return previewKey(receiver, static_cast<QKeyEvent*>(e));
    }

    if (type == QEvent::MouseButtonRelease) {
        if (!releaseTaken_ || receiver != releaseTaken_)
            return false;
        releaseTaken_ = nullptr;
        return true;
    }
    // A new press: the release of one that a question took is not coming any more.
    releaseTaken_ = nullptr;

    // Qt hands the focus over before filters see the press, so a refusal is known by now.
    if (refusedClick_ && (receiver == refusedClick_ || refusedClick_->isAncestorOf(receiver))) {
        refusedClick_ = nullptr;
        return true;
    }
    // Nor is a button pressed whose focus handler sent the focus elsewhere (after its message):
    // the road its key takes too.
    if (auto* button = qobject_cast<QAbstractButton*>(receiver);
        button && button->isEnabled() && (button->focusPolicy() & Qt::ClickFocus) && focusWidget() != button)
        return true;
    const unsigned long long shown = promptsShown();
    if (!approveSilentMove())
        return true;
    auto* button = qobject_cast<QAbstractButton*>(receiver);
    if (type != QEvent::MouseButtonPress || !button || (askedOnTheWay_ != button && promptsShown() == shown))
        return false;
    // Only a command is pressed after the answer: a check box or an option pressed on the way
    // would undo what the answer has just set in it or beside it, so its press is dropped.
    if (qobject_cast<QPushButton*>(button))
        clickAfterQuestion(button);
    else
        askedOnTheWay_ = nullptr;
    return true;
}

// The button's own key (Alt and its underlined letter) takes the road of a click: the focus goes
// to the button first, so the control left is validated and the button's focus handler runs, and
// the button is pressed only if it then holds the focus. Qt would press it wherever the focus is.
void FormBase::pressButton(QAbstractButton* button)
{
    if (!button->isEnabled() || !button->isVisible())
        return;
    if (button->focusPolicy() & Qt::ClickFocus) {
        button->setFocus(Qt::ShortcutFocusReason);
        if (focusWidget() != button)
            return;
        if (refusedClick_ == button) {
            refusedClick_ = nullptr;
            return;
        }
    }
    button->click();
}

// The modal question opened while the press was moving the focus, and the clerk's release went to
// it: the button would stay down and never be clicked. The window takes the press and clicks the
// button itself, as its key does; the release, should it still come, is taken too, so that the
// button is clicked once.
void FormBase::clickAfterQuestion(QAbstractButton* button)
{
    askedOnTheWay_ = nullptr;
    releaseTaken_ = button;
    pressButton(button);
}

// A click into this window while another window has the focus (a message box that did not hand
// the activation back) moves this window's focus without a focus change being told. The control
// it left must still be asked, as for any other move, before the click lands.
bool FormBase::approveSilentMove()
{
    QWidget* given = focusWidget();
    if (validating_ || !lastFocus_ || !given || given == lastFocus_ || QApplication::focusWidget() == given)
        return true;
    QWidget* left = lastFocus_;
    if (approveLeaving(left, given)) {
        // A control asked on the way that refused has the focus back: the click does not land.
        if (focusRedirected_) {
            lastFocus_ = focusWidget();
            return false;
        }
        lastFocus_ = given;
        return !takeHeldPress(given);
    }
    const QScopedValueRollback restoring(validating_, true);
    left->setFocus(Qt::OtherFocusReason);
    return false;
}

bool FormBase::previewKey(QWidget* receiver, QKeyEvent* key)
{
    const bool ctrlOrAlt = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !ctrlOrAlt) {
        if (keepsTab(receiver))
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        return !approveLeaving(receiver, nextTabStop(receiver, forward)) || focusRedirected_;
    }

    // The key this window hands on to its control passes untouched.
    if (deliveringKey_)
        return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    int KeyAscii = enter ? '\r' : key->text().isEmpty() ? 0 : key->text().at(0).unicode();
    if (KeyAscii == 0)
        return false;

    const QScopedValueRollback inHand(keyInHand_, true);
    const QScopedValueRollback tabAfter(tabAfterKey_, false);
    const int typed = KeyAscii;
    if (keyPreview_)
        Form_KeyPress(KeyAscii);
    const auto handler = keyHandlers_.find(receiver);
    if (KeyAscii != 0 && handler != keyHandlers_.end() && handler->second.control)
        handler->second.handle(KeyAscii);
    bool swallowed = KeyAscii == 0;
    if (KeyAscii == typed && enter && receiver != this) {
        const EnterKey what = enterKeyOf(receiver);
        tabAfterKey_ = tabAfterKey_ || what != EnterKey::Keep;
        swallowed = what == EnterKey::MoveOn;
    }
    if (KeyAscii == typed && !tabAfterKey_)
        return false;

    if (!swallowed) {
        // Handed on here rather than by Qt, so that the move SendTab asked for comes after it.
        const std::unique_ptr<QKeyEvent> handedOn(
            KeyAscii == typed ? key->clone()
                              : new QKeyEvent(QEvent::KeyPress, keyForAscii(KeyAscii), key->modifiers(),
                                              QString(QChar(KeyAscii)), key->isAutoRepeat(), key->count()));
        const QScopedValueRollback delivering(deliveringKey_, true);
        QCoreApplication::sendEvent(receiver, handedOn.get());
    }
    if (tabAfterKey_)
        moveOn();
    return true;
}

EnterKey FormBase::enterKeyOf(QWidget* control) const
{
    const QVariant chosen = control->property(EnterKeyProperty);
    if (chosen.isValid())
        return static_cast<EnterKey>(chosen.toInt());
    if (!enterAsTab_ || keepsEnter(control) || hasDefaultButton())
        return EnterKey::Keep;
    return EnterKey::MoveOn;
}

bool FormBase::hasDefaultButton() const
{
    // As QDialog decides which button Enter presses.
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [this](const QPushButton* button) {
        return button->isDefault() && button->isVisible() && button->window() == this;
    });
}

void FormBase::moveOn()
{
    QWidget* from = QApplication::focusWidget();
    if (!from || from->window() != this)
        return;
    if (approveLeaving(from, nextTabStop(from, true)) && !focusRedirected_)
        focusNextPrevChild(true);
    justValidated_ = nullptr;
}

void FormBase::redirectFocus(QWidget* control)
{
    focusRedirected_ = true;
    control->setFocus(Qt::OtherFocusReason);
}

bool FormBase::takeHeldPress(QWidget* now)
{
    return std::exchange(pressHeld_, false) && qobject_cast<QAbstractButton*>(now);
}

bool FormBase::approveLeaving(QWidget* control, QWidget* target)
{
    justValidated_ = nullptr;
    focusRedirected_ = false;
    pressHeld_ = false;
    if (validating_ || !target || target == control)
        return true;
    if (!propertyOr(target, CausesValidationProperty, target != cancelButton_)) {
        // Not asked now, nor forgotten: asked when the focus goes on to a control that validates.
        if (!unasked_ && hasValidator(control))
            unasked_ = control;
        return true;
    }
    // One hidden or disabled since (its page left) could not take the focus back: not asked.
    QWidget* owed = std::exchange(unasked_, nullptr);
    if (owed && owed != control && owed != target && owed->isVisible() && owed->isEnabled()) {
        if (!askValidator(owed)) {
            // The focus goes back to the control that refused, as it would have stayed there.
            const QScopedValueRollback guard(validating_, true);
            redirectFocus(owed);
            return true;
        }
        if (focusRedirected_)
            return true;
    }
    if (!askValidator(control))
        return false;
    if (hasValidator(control)) {
        justValidated_ = control;
        QTimer::singleShot(0, this, [this] { justValidated_ = nullptr; });
    }
    return true;
}

bool FormBase::hasValidator(QWidget* control)
{
    const auto found = validators_.find(control);
    if (found == validators_.end())
        return false;
    if (found->second.control)
        return true;
    // A control deleted since; a new one may have been given its address.
    validators_.erase(found);
    return false;
}

bool FormBase::askValidator(QWidget* control)
{
    if (!hasValidator(control))
        return true;
    // A validator that puts up a message box moves the focus; that move is not validated again.
    bool accepted = false;
    const QScopedValueRollback guard(validating_, true);
    attempt([&] { accepted = validators_.at(control).validate(); });
    return accepted;
}

void FormBase::onFocusChanged(QWidget* old, QWidget* now)
{
    if (now && now->window() == this)
        lastFocus_ = now;
    // Moves to or from other windows (a message box, another form) are not leaving a control.
    if (!old || !now || old->window() != this || now->window() != this || validating_)
        return;
    if (std::exchange(justValidated_, nullptr) == old)
        return;
    const unsigned long long shown = promptsShown();
    if (approveLeaving(old, now)) {
        justValidated_ = nullptr;
        if (takeHeldPress(now)) {
            refusedClick_ = now;
            QTimer::singleShot(0, this, [this] { refusedClick_ = nullptr; });
            return;
        }
        // Kept for the press moving the focus, if one is: the question took its release.
        if (promptsShown() != shown) {
            askedOnTheWay_ = now;
            QTimer::singleShot(0, this, [this] { askedOnTheWay_ = nullptr; });
        }
        return;
    }
    refusedClick_ = now;
    QTimer::singleShot(0, this, [this] { refusedClick_ = nullptr; });
    const QScopedValueRollback restoring(validating_, true);
    old->setFocus(Qt::OtherFocusReason);
}
