#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// The current user's small windows share one shape: a heading, labelled boxes, OK and Cancel.
struct CredentialsLayout
{
    QPushButton* ok;
    QPushButton* cancel;
};
CredentialsLayout layOutCredentials(QDialog& dialog, QLabel* heading, const QList<QPair<QString, QWidget*>>& rows,
                                    int minimumWidth);
