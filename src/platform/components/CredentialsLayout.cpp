/*
 * Lays out a dialog as a heading, one form row per labelled widget, then OK and Cancel wired to
 * accept and reject. It hands back both buttons.
 */
#include "platform/components/CredentialsLayout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CredentialsLayout layOutCredentials(QDialog& dialog, QLabel* heading, const QList<QPair<QString, QWidget*>>& rows,
                                    int minimumWidth)
{
    heading->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(&dialog);
    CredentialsLayout made{buttons->addButton(QDialog::tr("OK"), QDialogButtonBox::AcceptRole),
                           buttons->addButton(QDialog::tr("Cancel"), QDialogButtonBox::RejectRole)};
    // Enter in any box accepts the dialog.
    made.ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* fields = new QFormLayout;
    for (const auto& [label, box] : rows)
        fields->addRow(label, box);
    // Given the dialog as its parent, the layout takes charge of the heading, the boxes and the
    // buttons.
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(minimumWidth);
    // rows must not be empty: its first widget takes the focus.
    rows.first().second->setFocus();
    return made;
}
