#pragma once

class FormBase;
class QComboBox;
class QString;
class QWidget;

// Driving a window's controls as the clerk would, for windows whose pages and frames stay locked
// until the clerk's entry opens them.

// Makes the page holding the control the current page of every tab control above it, with the
// frames around it enabled.
void bringIntoView(QWidget* control);
// The control's own enabled setting, whatever its page's.
bool enabledFlag(const QWidget& control);
inline bool enabledFlag(const QWidget* control) { return enabledFlag(*control); }
// The clerk puts the focus into the control (brought into view and enabled) and presses Tab:
// true when the focus left it, false when its validator kept it. Fails the running test when
// the control cannot take the focus.
bool leaveWithTab(FormBase& form, QWidget* control);
// The clerk lets the mouse button go while a question is on screen (from
// ScriptedPrompt::meanwhile): the question's box takes the release, and the control the press
// went to never sees it, as with a modal message box.
void releaseOnTheQuestion();
// The clerk picks the list's entry of that text (letter case aside); a text the list lacks
// leaves no entry chosen.
void pickEntry(QComboBox* list, const QString& text);
