#pragma once

#include <QString>

#include <functional>
#include <memory>

class Report;
class clsCurrentUser;

// The card-printing component, "prjOstrel.clsBarcode": prints a patient's card. The program
// hands it its card layout (a fresh report taking a search key and a search type, "7" finding
// the patient by card or hospital number); the component fills it for the hospital number,
// reads it on the connection of the user it was handed and prints it on the printer the clerk
// chooses, the choice starting from the printer set up for the session.
class PatientCardPrinter
{
public:
    using CardLayout = std::function<std::unique_ptr<Report>()>;

    explicit PatientCardPrinter(CardLayout layout);
    ~PatientCardPrinter();

    // The clerk whose connection the card is read on; called once, right after creation.
    void SetKorvisUser(clsCurrentUser& user) { m_user = &user; }

    // Prints the card of the patient. A hospital number that names no patient (an empty one
    // too) prints nothing and says so; a cancelled printer choice prints nothing. Raises
    // DbError without a connected user, and ReportError when the layout cannot be read.
    void PrintPatientCard(const QString& HospNum);

    // The card last laid out for printing; null before the first.
    const Report* lastCard() const { return m_card.get(); }

private:
    CardLayout m_layout;
    clsCurrentUser* m_user = nullptr;
    std::unique_ptr<Report> m_card;
};
