/*
 * Builds a fixed-size window whose only control is a Close button. The button unloads this window;
 * nothing is read or saved here.
 */
#include "admission/intake/frmEmploymenDeployment.h"

#include "platform/ui/FormLayout.h"

#include <QPushButton>

frmEmploymenDeployment::frmEmploymenDeployment()
    : cmdClose(new QPushButton(QStringLiteral("Close"), this))
{
    setObjectName(QStringLiteral("frmEmploymenDeployment"));
    // A doubled ampersand shows as one in the caption.
    setWindowTitle(QStringLiteral("Employment & Dependent"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(twips(0, 0, 4500, 1200).size());
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(twips(3120, 600, 1215, 435));
    connect(cmdClose, &QPushButton::clicked, this, guard([this] { cmdClose_Click(); }));
}

// Unloads only this window.
void frmEmploymenDeployment::cmdClose_Click()
{
    Unload();
}
