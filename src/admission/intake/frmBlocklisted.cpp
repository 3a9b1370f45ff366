/*
 * Builds the blacklist warning: a bold sentence with the word BLACKLISTED set right after it on
 * the same line, and an Ok button that is the default, so Enter answers it. Ok gives the main
 * window its controls back, when a main window is reachable, and then unloads the form.
 */
#include "admission/intake/frmBlocklisted.h"

#include "core/MainWindowServices.h"
#include "platform/ui/FormLayout.h"

#include <QLabel>
#include <QPushButton>

frmBlocklisted::frmBlocklisted()
    : Label1(new QLabel(QStringLiteral("Please refer to credit and collection. Computer shows that the patient has been "),
                        this))
    , Label2(new QLabel(QStringLiteral("BLACKLISTED."), this))
    , Command1(new QPushButton(QStringLiteral("Ok"), this))
{
    setObjectName(QStringLiteral("frmBlocklisted"));
    setWindowTitle(QStringLiteral("Warning"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 10275, 1155).size());
    paintBand(*this, bandBlue(), Qt::white);

    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->move(twips(120, 180, 0, 0).topLeft());
    Label1->adjustSize();
    // The warning word follows the sentence on the same line, larger and in yellow.
    Label2->setFont(makeFont(bold.family(), 12, true));
    paintBand(*Label2, bandBlue(), QColor(255, 255, 0));
    Label2->adjustSize();
    // Label2 is sized first so its height is known. It is then placed one pixel past Label1's
    // right edge with the two bottoms aligned, so the larger word ends on the sentence's line.
    Label2->move(Label1->geometry().right() + 1, Label1->geometry().bottom() - Label2->height() + 1);

    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(twips(8880, 600, 1215, 435));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, guard([this] { Command1_Click(); }));
}

void frmBlocklisted::Command1_Click()
{
    // Without a main window the form still unloads.
    if (MainWindowServices* mainWindow = mainWindowServices())
        mainWindow->ShowControls();
    Unload();
}
