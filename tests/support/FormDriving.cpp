/*
 * Drives a form's controls in tests. leaveWithTab calls bringIntoView to unlock and show the
 * control's page, focuses the control, and lets FormBase::SendTab move the focus on.
 */
#include "FormDriving.h"

#include "platform/ui/FormBase.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

void bringIntoView(QWidget* control)
{
    // Enables every ancestor below the top-level widget. An ancestor whose grandparent is a tab
    // control is one of its pages, so that tab is also made visible, enabled and current.
    for (QWidget* page = control->parentWidget(); page && page->parentWidget(); page = page->parentWidget()) {
        page->setEnabled(true);
        QWidget* stack = page->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
            tabs->setTabVisible(tabs->indexOf(page), true);
            tabs->setTabEnabled(tabs->indexOf(page), true);
            tabs->setCurrentWidget(page);
        }
    }
}

bool enabledFlag(const QWidget& control)
{
    // This attribute is set by a widget's own setEnabled(false), not by a disabled parent.
    return !control.testAttribute(Qt::WA_ForceDisabled);
}

bool leaveWithTab(FormBase& form, QWidget* control)
{
    bringIntoView(control);
    control->setEnabled(true);
    control->setFocus();
    if (QApplication::focusWidget() != control)
        QTest::qFail(qPrintable(control->objectName() + QStringLiteral(" did not take the focus")), __FILE__, __LINE__);
    form.SendTab();
    // Events queued by the Tab press are handled before the focus is checked.
    QCoreApplication::processEvents();
    return QApplication::focusWidget() != control;
}

void releaseOnTheQuestion()
{
    QWidget questionBox;
    QTest::mouseRelease(&questionBox, Qt::LeftButton);
}

void pickEntry(QComboBox* list, const QString& text)
{
    const int entry = list->findText(text, Qt::MatchFixedString);
    list->setCurrentIndex(entry);
    if (entry >= 0)
        Q_EMIT list->activated(entry);
}
