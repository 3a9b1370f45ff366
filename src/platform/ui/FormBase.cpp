#include "platform/ui/FormBase.h"

#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Prompt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QTimer>

#include <utility>

namespace {

const char* const EnterAsTabProperty = "korvisEnterAsTab";
const char* const CausesValidationProperty = "korvisCausesValidation";

bool propertyOr(const QWidget* control, const char* name, bool fallback)
{
    const QVariant value = control->property(name);
    return value.isValid() ? value.toBool() : fallback;
}

// Enter types a new line in a multi-line box and presses a focused button.
bool keepsEnter(QWidget* control)
{
    if (!propertyOr(control, EnterAsTabProperty, true))
        return true;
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

FormBase::FormBase(QWidget* parent)
    : QDialog(parent)
{
    // Key preview and Validate must see keys and clicks before the controls do.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FormBase::onFocusChanged);
}

FormBase::~FormBase()
{
    // Hiding in ~QDialog moves the focus, and this part of the object is gone by then.
    disconnect(qApp, &QApplication::focusChanged, this, &FormBase::onFocusChanged);
    qApp->removeEventFilter(this);
    auto& forms = registry();
    for (auto it = forms.begin(); it != forms.end(); ++it) {
        if (it->second == this) {
            forms.erase(it);
            break;
        }
    }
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

void FormBase::initialize()
{
    if (std::exchange(initialized_, true))
        return;
    Form_Initialize();
}

void FormBase::Load()
{
    initialize();
    if (loaded_)
        return;
    HourglassCursor hourglass;
    // Loaded before Form_Load runs, so a Form_Load that unloads the window is honoured.
    loaded_ = true;
    // Enter presses a button only where the window made it the default one, as the old
    // windows did; QDialog would make every push button a candidate.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (!button->isDefault())
            button->setAutoDefault(false);
    Form_Load();
}

bool FormBase::Unload()
{
    if (!loaded_)
        return true;
    done(result());
    return !loaded_;
}

int FormBase::Show(bool modal)
{
    Load();
    if (!loaded_)
        return QDialog::Rejected;
    if (modal)
        return prompt().runModal(*this);
    show();
    raise();
    activateWindow();
    return QDialog::Rejected;
}

void FormBase::setEnterAsTab(QWidget* control, bool enabled)
{
    control->setProperty(EnterAsTabProperty, enabled);
}

void FormBase::setCausesValidation(QWidget* control, bool causes)
{
    control->setProperty(CausesValidationProperty, causes);
}

void FormBase::setValidator(QWidget* control, std::function<bool()> validate)
{
    validators_.insert_or_assign(control, Validator{control, std::move(validate)});
}

void FormBase::done(int result)
{
    // accept(), reject(), the close box and Unload all end here, so every way out asks first.
    const int mode = std::exchange(unloadMode_, vbFormCode);
    if (loaded_) {
        int Cancel = 0;
        Form_QueryUnload(Cancel, mode);
        if (!Cancel)
            Form_Unload(Cancel);
        if (Cancel)
            return;
        loaded_ = false;
    }
    QDialog::done(result);
}

bool FormBase::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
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
    // The old windows did not close on Escape; a clerk would lose what was typed.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
        return;
    QDialog::keyPressEvent(e);
}

void FormBase::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

bool FormBase::eventFilter(QObject* watched, QEvent* e)
{
    const QEvent::Type type = e->type();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || receiver->window() != this)
        return false;

    if (type == QEvent::KeyPress) {
        // A key the control ignores travels up through its parents; look at it once, where it starts.
        QWidget* focus = focusWidget();
        if (receiver != focus && !(receiver == this && !focus))
            return false;
        return previewKey(receiver, static_cast<QKeyEvent*>(e));
    }

    // Qt hands the focus over before filters see the press, so a refusal is known by now.
    if (refusedClick_ && (receiver == refusedClick_ || refusedClick_->isAncestorOf(receiver))) {
        refusedClick_ = nullptr;
        return true;
    }
    return false;
}

bool FormBase::previewKey(QWidget* receiver, QKeyEvent* key)
{
    const bool ctrlOrAlt = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && !ctrlOrAlt) {
        if (keepsTab(receiver))
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        return !approveLeaving(receiver, nextTabStop(receiver, forward));
    }

    if (!keyPreview_ || retypingKey_)
        return false;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    int KeyAscii = enter ? '\r' : key->text().isEmpty() ? 0 : key->text().at(0).unicode();
    if (KeyAscii == 0)
        return false;

    const int typed = KeyAscii;
    Form_KeyPress(KeyAscii);
    if (KeyAscii == 0)
        return true;
    if (KeyAscii != typed) {
        QKeyEvent retyped(QEvent::KeyPress, keyForAscii(KeyAscii), key->modifiers(), QString(QChar(KeyAscii)),
                          key->isAutoRepeat(), key->count());
        const QScopedValueRollback retyping(retypingKey_, true);
        QCoreApplication::sendEvent(receiver, &retyped);
        return true;
    }
    if (enter && receiver != this && !keepsEnter(receiver)) {
        if (approveLeaving(receiver, nextTabStop(receiver, true)))
            focusNextPrevChild(true);
        justValidated_ = nullptr;
        return true;
    }
    return false;
}

bool FormBase::approveLeaving(QWidget* control, QWidget* target)
{
    justValidated_ = nullptr;
    if (validating_ || !target || target == control || !propertyOr(target, CausesValidationProperty, true))
        return true;
    const auto found = validators_.find(control);
    if (found == validators_.end())
        return true;
    if (!found->second.control) {
        // A control deleted since; a new one may have been given its address.
        validators_.erase(found);
        return true;
    }

    // A validator that puts up a message box moves the focus; that move is not validated again.
    bool accepted = false;
    {
        const QScopedValueRollback guard(validating_, true);
        accepted = found->second.validate();
    }
    if (accepted) {
        justValidated_ = control;
        QTimer::singleShot(0, this, [this] { justValidated_ = nullptr; });
    }
    return accepted;
}

void FormBase::onFocusChanged(QWidget* old, QWidget* now)
{
    // Moves to or from other windows (a message box, another form) are not leaving a control.
    if (!old || !now || old->window() != this || now->window() != this || validating_)
        return;
    if (std::exchange(justValidated_, nullptr) == old)
        return;
    if (approveLeaving(old, now)) {
        justValidated_ = nullptr;
        return;
    }
    refusedClick_ = now;
    QTimer::singleShot(0, this, [this] { refusedClick_ = nullptr; });
    const QScopedValueRollback restoring(validating_, true);
    old->setFocus(Qt::OtherFocusReason);
}
