#pragma once

#include <QFrame>
#include <QVariantList>

#include <functional>

class FormBase;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// What the two login log books share: the detail boxes of one session and the printing panel.

// The detail boxes of one session.
struct SessionDetailBoxes
{
    QLineEdit* userID = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* login = nullptr;
    QLineEdit* logout = nullptr;
    QPlainTextEdit* activities = nullptr;

    // The five read-only boxes with their captions, where both books lay them out in their
    // details frame; the User ID box takes the book's own control name.
    static SessionDetailBoxes build(QWidget& frame, const char* userIDName);

    void clear();
    // Empties the boxes, then shows the session of that log sequence (trimmed); false, the boxes
    // left empty, when there is no such session.
    bool show(const QString& logSequence);
};

// What a log book's boxes hold when its print command runs: the user-ID search box as typed,
// the detail User ID box, and the first column of the grid's current row (the session's log
// sequence), as the grid shows it.
struct UserLogPrintSources
{
    QString userID;
    QString detailUserID;
    QString selectedSequence;
};

// The "PRINTING OPTIONS" panel of the login log books: three options and PRINT/CANCEL. Hidden
// with no option chosen until the book's print button shows it. PRINT prints "listuserlogs":
// every session, the sessions of the user in the search box, or the session shown in the
// details; when it prints, the book closes first, so that the viewer's closing leads back to
// whatever opened the book. Its options are the book's controls, put back as the book unloads.
class UserLogPrintPanel : public QFrame
{
    Q_OBJECT
public:
    UserLogPrintPanel(FormBase& book, std::function<UserLogPrintSources()> sources, QWidget* parent);

    QRadioButton* optAll = nullptr;
    QRadioButton* optUser = nullptr;
    QRadioButton* optSelect = nullptr;
    QPushButton* cmdPrint1 = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The report file the last print command chose.
    const QString& reportFile() const { return m_reportFile; }

    void cmdPrint1_Click();
    void cmdCancel_Click();

private:
    // Opens and runs the report while the book is still open, so that a report that cannot
    // run leaves the clerk at the book; then closes the book and shows it.
    void printSessions(const QVariantList& values);

    FormBase& m_book;
    std::function<UserLogPrintSources()> m_sources;
    QString m_reportFile;
};
