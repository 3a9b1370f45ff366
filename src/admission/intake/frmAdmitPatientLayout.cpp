/*
 * Builds the whole patient admission window on a FormBase: a header with the patient's name, birth
 * and sex, a frame of system numbers, a six-page tab widget and a command bar. setupUi is the only
 * entry point shown; it calls the build members in a fixed order, and each one creates its
 * widgets, stores them in named members or in ControlArray slots by index, and lays them out with
 * the helpers in the anonymous namespace. Several builders depend on earlier ones: pages are
 * parented to tabAdmission or SeaFarerTab, so those tab widgets must exist first, and loops that
 * style cmdCopy or cmdDrType run only after every slot they cover has been added. Many controls
 * are created hidden or disabled, and their pointers are kept so later code can reach them.
 */
#include "admission/intake/frmAdmitPatientLayout.h"

#include "platform/barcode/BarcodeControl.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/OptionButtons.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The clerk fills the fields with blue labels before anything else.
const QColor essentialColor(0, 0, 255);
// The newborn details read greyed until the admission is a newborn's.
const QColor inactiveColor(128, 128, 128);
// A role button must not pass for a box of its doctor row.
const QColor roleButtonColor(128, 128, 255);

// Fixed width of every code box made by newCodeBox; the description box beside it gets the rest of
// its row.
const int codeWidth = 70;
// Shared by date boxes, time pickers and the age box so that they line up in the header.
const int dateWidth = 96;

// Sets the Qt object name, the one findChild and style sheets match on, and hands the same pointer
// back with its own type, so creating, naming and assigning fit in one expression.
template<class T>
T* named(T* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// The label is owned by parent and is destroyed with it; no caller keeps a separate owner.
QLabel* caption(QWidget* parent, const QString& text)
{
    return new QLabel(text, parent);
}

// Returns the label it was given, so it can be wrapped around a caption call inside an addField
// call.
QLabel* essential(QLabel* label)
{
    setForeColor(label, essentialColor);
    return label;
}

// A maxLength of zero or less leaves the QLineEdit default limit of 32767 characters.
QLineEdit* newBox(QWidget* parent, int maxLength = 0)
{
    auto* box = new QLineEdit(parent);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// Uses newBox without a length limit, then pins the width so that code, search button and
// description line up from one row to the next.
QLineEdit* newCodeBox(QWidget* parent)
{
    QLineEdit* box = newBox(parent);
    box->setFixedWidth(codeWidth);
    return box;
}

// A masked date box: empty, it reads "  /  /    ".
QLineEdit* newDateBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    // In a Qt input mask a 9 allows a digit but does not require one, so the box can be left
    // partly or wholly blank.
    box->setInputMask(QStringLiteral("99/99/9999"));
    box->setFixedWidth(dateWidth);
    return box;
}

QTimeEdit* newTimePicker(QWidget* parent)
{
    auto* picker = new QTimeEdit(parent);
    // Twelve-hour clock with an AM/PM marker.
    picker->setDisplayFormat(QStringLiteral("hh:mm AP"));
    picker->setFixedWidth(dateWidth);
    return picker;
}

// Enter in a box moves on; it must never press a button of the window.
QPushButton* newButton(QWidget* parent, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

QComboBox* newCombo(QWidget* parent, int maxLength = 0)
{
    auto* combo = new QComboBox(parent);
    // The clerk can type a value the list lacks; NoInsert keeps typed text out of the item list
    // when Enter is pressed.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (maxLength > 0)
        combo->lineEdit()->setMaxLength(maxLength);
    return combo;
}

// A list the clerk picks from and cannot type into.
QComboBox* newDropDownList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    // A non-editable combo has no line edit, so the clerk can only pick an existing item.
    list->setEditable(false);
    return list;
}

QPlainTextEdit* newNotes(QWidget* parent)
{
    auto* notes = new QPlainTextEdit(parent);
    // Tab moves to the next control instead of inserting a tab character into the notes.
    notes->setTabChangesFocus(true);
    return notes;
}

// Titled group box, named at birth so it can be found by its object name.
QGroupBox* newGroup(QWidget* parent, const QString& title, const char* name)
{
    return named(new QGroupBox(title, parent), name);
}

QFrame* newPanel(QWidget* parent)
{
    // StyledPanel draws the frame in the platform style around the header and page panels.
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

// Constructing the grid with the frame installs it as the frame's layout, so grid->parentWidget()
// later returns the frame.
QGridLayout* gridOf(QWidget* frame)
{
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    return grid;
}

// Two caption-and-box pairs side by side, the boxes sharing the width.
QGridLayout* pairedGridOf(QWidget* frame)
{
    QGridLayout* grid = gridOf(frame);
    // Captions sit in columns 0 and 2 at their natural width; only box columns 1 and 3 share spare
    // width. For example, addField(grid, 2, 2, ...) puts its caption in column 2 and its box in
    // column 3.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}

// Returns an unparented layout; it becomes owned when it is passed to addLayout or setLayout.
QHBoxLayout* controlRow(std::initializer_list<QWidget*> controls)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget* control : controls)
        row->addWidget(control);
    return row;
}

// Captions in the frame's first column, boxes beside them; a box given a span takes the rest of
// the row.
void addField(QGridLayout* grid, int row, int column, QLabel* label, QWidget* field, int span = 1)
{
    // The field starts one column right of its caption and covers span columns. With column 0 and
    // span 3 in a paired grid it fills columns 1 to 3, taking the whole row.
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1, 1, span);
}

// Same placement for a row of controls that is built as a layout.
void addField(QGridLayout* grid, int row, int column, QLabel* label, QLayout* field, int span = 1)
{
    grid->addWidget(label, row, column);
    grid->addLayout(field, row, column + 1, 1, span);
}

// The options of one array in the grid of the widget that holds them; the widget holds no other
// option button, so the array is one group.
QGridLayout* addOptions(ControlArray<QRadioButton>& options, QWidget* holder, const QStringList& captions,
                        int columns)
{
    // Places option index at row index / columns and column index % columns. With four captions
    // and two columns the options land at (0,0), (0,1), (1,0), (1,1); with one column they stack.
    // The grid is not installed here, so the caller must set it on a widget or add it to another
    // layout.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    // Each option is stored at the slot equal to its caption's position, so options[i] is always
    // the button showing captions[i].
    for (int index = 0; index < captions.size(); ++index)
        grid->addWidget(&options.add(index, new QRadioButton(captions.at(index), holder)), index / columns,
                        index % columns);
    return grid;
}

// The line that names a stored code none of a group's options holds; hidden until a load shows one.
QLabel* newStoredCodeNote(QWidget* parent, const char* name)
{
    // Created empty and hidden; the label is not a radio button, so adding it to the group leaves
    // the options' exclusivity unchanged.
    QLabel* note = named(new QLabel(parent), name);
    note->hide();
    return note;
}

// The radio buttons are parented to the group box, so Qt's auto-exclusivity makes each group box
// one independent choice.
QGroupBox* newOptionGroup(QWidget* parent, const QString& title, const char* name,
                          ControlArray<QRadioButton>& options, const QStringList& captions, int columns)
{
    QGroupBox* group = newGroup(parent, title, name);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addLayout(addOptions(options, group, captions, columns));
    return group;
}

// A framed group of options with the note of a stored code under them.
QGroupBox* newOptionGroup(QWidget* parent, const QString& title, const char* name,
                          ControlArray<QRadioButton>& options, const QStringList& captions, int columns,
                          QLabel*& note, const char* noteName)
{
    // The note is returned through the reference argument and placed under the options in the
    // group's vertical layout.
    QGroupBox* group = newOptionGroup(parent, title, name, options, captions, columns);
    note = newStoredCodeNote(group, noteName);
    group->layout()->addWidget(note);
    return group;
}

// Row count is fixed by the caller and column count equals the number of titles. Cells cannot be
// edited in place, a click selects one whole row, and Tab leaves the table instead of walking its
// cells.
QTableWidget* newGrid(QWidget* parent, int rows, const QStringList& titles)
{
    auto* grid = new QTableWidget(rows, int(titles.size()), parent);
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->hide();
    // Row height follows the font: a font 13 pixels high gives rows 19 pixels high, which the
    // vessel grid's height depends on.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setTabKeyNavigation(false);
    return grid;
}

// Both dependents grids take their seven column titles from this one list, so their columns stay
// in the same order.
QStringList dependentTitles()
{
    return {QStringLiteral("Hospital No."), QStringLiteral("Dependent Name"), QStringLiteral("Birthdate"),
            QStringLiteral("Age"),          QStringLiteral("Civil Status"),   QStringLiteral("SSS/GSIS No."),
            QStringLiteral("Relationship")};
}

// A warning beside the command bar, in dark red.
QLabel* warning(QWidget* parent, const QString& text, bool bold)
{
    // Only the middle part of the blocklist warning and the inactive-member warning pass bold as
    // true.
    QLabel* label = caption(parent, text);
    setForeColor(label, QColor(192, 0, 0));
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

void frmAdmitPatientLayout::setupUi(FormBase* form)
{
    form->setWindowTitle(QStringLiteral("Patient Information"));

    // Constructing the box layout on the form installs it as the form's top-level layout.
    auto* window = new QVBoxLayout(form);
    window->setContentsMargins(8, 6, 8, 6);
    window->setSpacing(4);

    auto* top = new QHBoxLayout;
    // The patient frame takes all spare width; the numbers frame keeps its natural size on the
    // right.
    top->addWidget(buildPatientFrame(form), 1);
    top->addWidget(buildNumbersFrame(form));
    window->addLayout(top);

    // Must exist before the page builders run, because each page is created with tabAdmission as
    // its parent.
    tabAdmission = named(new QTabWidget(form), "tabAdmission");
    // Tab indices follow the order of addTab: Personal 0, Admission 1, Diagnosis 2, Employment 3,
    // Other 4, Documents 5. A doubled ampersand shows a literal "&", since a single one marks a
    // keyboard mnemonic.
    tabAdmission->addTab(buildPersonalPage(), QStringLiteral("Personal Information"));
    tabAdmission->addTab(buildAdmissionPage(), QStringLiteral("Admission Information"));
    tabAdmission->addTab(buildDiagnosisPage(), QStringLiteral("Diagnosis && History"));
    // Employment and dependents are entered in a window of their own.
    tabAdmission->addTab(new QWidget(tabAdmission), QStringLiteral("Employment && Dependent"));
    tabAdmission->addTab(buildOtherInformationPage(), QStringLiteral("Other Information"));
    tabAdmission->addTab(buildDocumentsPage(), QStringLiteral("Documents"));
    // Stretch 1 gives the tab widget all spare height between the header and the command bar.
    window->addWidget(tabAdmission, 1);

    window->addLayout(buildCommandBar(form));

    // Only the one-second interval is set here; nothing in this file starts the timer.
    tmrAdmTime = named(new QTimer(form), "tmrAdmTime");
    tmrAdmTime->setInterval(1000);
    // The menu is a popup and is never added to a layout; it is built last, once every widget of
    // the window exists.
    buildDoctorsTypeMenu(form);

    // Initial size only; the layouts still govern how the window can be resized.
    form->resize(1270, 740);
}

QWidget* frmAdmitPatientLayout::buildPatientFrame(QWidget* parent)
{
    QFrame* frame = named(newPanel(parent), "fraPatient");
    QGridLayout* grid = gridOf(frame);

    // Parallel arrays: slot 0 is the last name, 1 the first name and 2 the middle name, with
    // lengths of 50, 50 and 30.
    const char* const nameCaptions[] = {"Last Name", "First Name", "Middle Name"};
    const int nameLengths[] = {50, 50, 30};
    // Each name takes one caption-and-box pair on row 0. For index 2 the caption goes to column 4
    // and the box, limited to 30 characters, to column 5.
    for (int index = 0; index < 3; ++index)
        addField(grid, 0, index * 2, essential(caption(frame, QLatin1String(nameCaptions[index]))),
                 &txtPatientName.add(index, newBox(frame, nameLengths[index])));

    txtTitle = named(newBox(frame, 20), "txtTitle");
    addField(grid, 1, 0, caption(frame, QStringLiteral("Title")), txtTitle);
    txtBirthDate = named(newDateBox(frame), "txtBirthDate");
    txtAge = named(newBox(frame, 10), "txtAge");
    txtAge->setFixedWidth(dateWidth);
    // The age is shown, not typed, so the box is disabled.
    txtAge->setEnabled(false);
    txtBloodType = named(newBox(frame), "txtBloodType");
    txtBloodType->setFixedWidth(50);
    // Birth date, age and blood type share one row layout, so they can sit in the single field
    // cell of row 1.
    auto* birth = controlRow({txtBirthDate, essential(caption(frame, QStringLiteral("Age"))), txtAge,
                         caption(frame, QStringLiteral("Blood Type")), txtBloodType});
    birth->addStretch();
    // Starting at column 2 with span 3, the birth row's layout covers columns 3 to 5.
    addField(grid, 1, 2, essential(caption(frame, QStringLiteral("Birth Date"))), birth, 3);

    // Slot 30 of Lable1 keeps the Sex caption, which the addField call below reaches again by
    // index.
    essential(&Lable1.add(30, caption(frame, QStringLiteral("Sex"))));
    // Sex options are parented to the frame, while the estimate options are parented to Picture1.
    // This keeps them in separate radio groups; with a shared parent, checking "Estimate" would
    // uncheck "M".
    auto* sex = addOptions(optSex, frame, {QStringLiteral("M"), QStringLiteral("F")}, 2);
    // A new patient starts as M, so the sex group always has a checked option.
    optSex[0].setChecked(true);
    Picture1 = named(new QFrame(frame), "Picture1");
    auto* estimate = addOptions(OptBdayEstimate, Picture1, {QStringLiteral("Estimate"), QStringLiteral("Correct")}, 2);
    lblBdayEstimateOnFile = newStoredCodeNote(Picture1, "lblBdayEstimateOnFile");
    // Column 2 of the estimate grid, right after its two options.
    estimate->addWidget(lblBdayEstimateOnFile, 0, 2);
    // The grid's widgets already have Picture1 as parent; setLayout only installs the arrangement.
    Picture1->setLayout(estimate);
    lblSexOnFile = newStoredCodeNote(frame, "lblSexOnFile");
    sex->addWidget(lblSexOnFile, 0, 2);
    auto* sexRow = new QHBoxLayout;
    sexRow->addLayout(sex);
    sexRow->addSpacing(24);
    sexRow->addWidget(Picture1);
    sexRow->addStretch();
    // Row 2 from column 0 with span 5, so the sex and estimate row runs under all three name
    // pairs.
    addField(grid, 2, 0, &Lable1[30], sexRow, 5);

    // Only the box columns 1, 3 and 5 stretch; the caption columns keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    return frame;
}

QWidget* frmAdmitPatientLayout::buildNumbersFrame(QWidget* parent)
{
    QFrame* frame = named(newPanel(parent), "fraAdmissionNumbers");
    QGridLayout* grid = gridOf(frame);

    // The numbers are the system's: the clerk reads or copies them, and Tab passes them by.
    txtHospNum = named(newBox(frame), "txtHospNum");
    txtIDNum = named(newBox(frame), "txtIDNum");
    txtAdmStatus = named(newBox(frame), "txtAdmStatus");
    // All three numbers get the same treatment: read-only, reachable by mouse only, and 110 pixels
    // wide.
    for (QLineEdit* number : {txtHospNum, txtIDNum, txtAdmStatus}) {
        number->setReadOnly(true);
        number->setFocusPolicy(Qt::ClickFocus);
        number->setFixedWidth(110);
    }
    addField(grid, 0, 0, caption(frame, QStringLiteral("Hospital Number")), txtHospNum);
    addField(grid, 1, 0, caption(frame, QStringLiteral("Admission Number")), txtIDNum);
    addField(grid, 2, 0, caption(frame, QStringLiteral("Status")), txtAdmStatus);

    // Month-first display with a calendar popup, matching the mask order of the text date boxes.
    dtpAdmDate = named(new QDateEdit(frame), "dtpAdmDate");
    dtpAdmDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpAdmDate->setCalendarPopup(true);
    dtpAdmDate->setFixedWidth(110);
    txtAdmTime = named(newTimePicker(frame), "txtAdmTime");
    // Overrides the dateWidth that newTimePicker set, so the time lines up with the 110-pixel date
    // above it.
    txtAdmTime->setFixedWidth(110);
    // Editable only where the hospital allows it; otherwise the clock keeps them.
    dtpAdmDate->setEnabled(false);
    txtAdmTime->setEnabled(false);
    addField(grid, 0, 2, essential(caption(frame, QStringLiteral("Admission Date"))), dtpAdmDate);
    addField(grid, 1, 2, essential(caption(frame, QStringLiteral("Admission Time"))), txtAdmTime);
    // The file number is limited to 8 characters.
    txtFileNum = named(newBox(frame, 8), "txtFileNum");
    txtFileNum->setFixedWidth(110);
    addField(grid, 2, 2, caption(frame, QStringLiteral("File No.")), txtFileNum);

    barIDNum = named(new BarcodeControl(frame), "barIDNum");
    barIDNum->setFixedSize(190, 66);
    // The barcode covers rows 0 to 2 of column 4, to the right of both columns of numbers.
    grid->addWidget(barIDNum, 0, 4, 3, 1);
    return frame;
}

QHBoxLayout* frmAdmitPatientLayout::buildCommandBar(QWidget* parent)
{
    auto* bar = new QHBoxLayout;

    // The three labels read as one sentence with only the middle word bold; the frame stays hidden
    // until it is shown.
    fraBlocklisted = named(new QFrame(parent), "fraBlocklisted");
    auto* blocklisted = new QHBoxLayout(fraBlocklisted);
    blocklisted->setContentsMargins(0, 0, 0, 0);
    // Each pair holds a label's text and whether it is bold, unpacked by structured binding.
    for (const auto& [text, bold] : {std::pair{"Computer record shows that the patient has been", false},
                                     std::pair{"BLOCKLISTED.", true},
                                     std::pair{"Please refer to credit and collection.", false}})
        blocklisted->addWidget(warning(fraBlocklisted, QLatin1String(text), bold));
    fraBlocklisted->hide();
    bar->addWidget(fraBlocklisted);

    Frame31 = named(new QFrame(parent), "Frame31");
    auto* inactive = new QHBoxLayout(Frame31);
    // The 12-pixel left margin keeps this warning apart from the blocklist warning when both are
    // shown.
    inactive->setContentsMargins(12, 0, 0, 0);
    Label35 = named(warning(Frame31, QStringLiteral("INACTIVE MEMBER"), true), "Label35");
    inactive->addWidget(Label35);
    Frame31->hide();
    bar->addWidget(Frame31);
    // The stretch pushes the four command buttons to the right edge.
    bar->addStretch();

    // Left to right as the clerk works: find the patient, save, leave.
    const std::pair<int, const char*> commands[] = {
        {2, "S&earch"}, {0, "&Save"}, {3, "Save && &Print"}, {1, "E&xit "}};
    // Slots are set by index, not by position on screen: Save is 0, Exit 1, Search 2 and Save &
    // Print 3, so code that uses cmdOptions[i] depends on these indices, not on the order of the
    // buttons.
    for (const auto& [index, text] : commands) {
        QPushButton& command = cmdOptions.add(index, newButton(parent, QLatin1String(text)));
        // A minimum width keeps the four buttons at one size whatever their captions.
        command.setMinimumWidth(110);
        bar->addWidget(&command);
    }
    return bar;
}

void frmAdmitPatientLayout::buildDoctorsTypeMenu(QWidget* parent)
{
    mnuDoctorsType = named(new QMenu(QStringLiteral("Doctor's Type"), parent), "mnuDoctorsType");
    // Each entry ties a QAction member to its object name and menu text, so a single loop fills
    // all twelve.
    const struct {
        QAction** item;
        const char* name;
        const char* text;
    } roles[] = {{&mnuAttendingPhys, "mnuAttendingPhys", "Attending"},
                 {&mnuSurgeon, "mnuSurgeon", "Surgeon"},
                 {&mnuAnesthesiologist, "mnuAnesthesiologist", "Anesthesiologist"},
                 {&mnuReferred, "mnuReferred", "Referred"},
                 {&mnuROD, "mnuROD", "ROD"},
                 {&mnuVisiting, "mnuVisiting", "Visiting"},
                 {&mnuOthers, "mnuOthers", "ERConsultant"},
                 {&mnuCoManagement, "mnuCoManagement", "Co Management"},
                 {&mnuHMOCoordinator, "mnuHMOCoordinator", "HMO Coordinator"},
                 {&mnuReliever, "mnuReliever", "Reliever"},
                 {&mnuNeurologist, "mnuNeurologist", "Neurologist"},
                 {&mnuTemporaryCitizenship, "mnuTemporaryCitizenship", "Temporary Citizenship"}};
    // addAction creates the action owned by the menu; the menu shows items in the order of the
    // table.
    for (const auto& role : roles)
        *role.item = named(mnuDoctorsType->addAction(QLatin1String(role.text)), role.name);
}

// Adds a 28-pixel "..." button at the given cmdSearch slot. In this file each index from 0 to 26
// is taken by exactly one call.
QPushButton* frmAdmitPatientLayout::addSearchButton(QWidget* parent, int index)
{
    QPushButton& button = cmdSearch.add(index, newButton(parent, QStringLiteral("...")));
    button.setFixedWidth(28);
    return &button;
}

// Builds a code box, a search button and a description box in one row. For allergy slot 2 it fills
// txtAllergy[2] as the code, cmdSearch[12] as the search button and txtAllergy[7] as the
// description.
QHBoxLayout* frmAdmitPatientLayout::codeField(QWidget* parent, ControlArray<QLineEdit>& boxes, int codeIndex,
                                              int searchIndex, int descriptionIndex)
{
    QLineEdit* code = &boxes.add(codeIndex, newCodeBox(parent));
    QPushButton* search = addSearchButton(parent, searchIndex);
    QLineEdit* description = &boxes.add(descriptionIndex, newBox(parent));
    return controlRow({code, search, description});
}

// ---- Personal Information ----

QWidget* frmAdmitPatientLayout::buildPersonalPage()
{
    // Parented to tabAdmission, which setupUi has already created.
    auto* page = new QWidget(tabAdmission);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    // fraTabs slots match the page: 0 personal, 1 admission, 2 diagnosis. The other pages have no
    // fraTabs slot.
    QFrame* fields = &fraTabs.add(0, new QFrame(page));
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    // Returns nothing and sets Frame7 instead, so it must run before the next line places Frame7.
    buildPersonalDetails(fields);
    // Frame7 spans all three columns on row 0; the six groups fill rows 1 and 2, three to a row.
    grid->addWidget(Frame7, 0, 0, 1, 3);
    grid->addWidget(buildFather(fields), 1, 0);
    grid->addWidget(buildMother(fields), 1, 1);
    grid->addWidget(buildSpouse(fields), 1, 2);
    grid->addWidget(buildEmployer(fields), 2, 0);
    grid->addWidget(buildNotify(fields), 2, 1);
    grid->addWidget(buildInformant(fields), 2, 2);
    for (int column = 0; column < 3; ++column)
        grid->setColumnStretch(column, 1);
    // The empty row 3 takes spare height, so the groups stay packed at the top.
    grid->setRowStretch(3, 1);
    layout->addWidget(fields, 1);

    // The card column sits to the right of the fields and keeps its natural width.
    layout->addLayout(buildCards(page));
    return page;
}

void frmAdmitPatientLayout::buildPersonalDetails(QWidget* parent)
{
    Frame7 = named(newPanel(parent), "Frame7");
    QGridLayout* grid = pairedGridOf(Frame7);
    // txtPersonal slots on this page: 0 birth place, 1 house, 2 telephone, 3 barangay, 4 town, 5
    // occupation, 6 nationality, 7 religion, 9 barangay captain. Slot 8, the spouse name, is
    // filled in buildSpouse.
    QFrame* frame = Frame7;

    // The first column, where the page starts: birth place and the address.
    addField(grid, 0, 0, caption(frame, QStringLiteral("Birth Place")), &txtPersonal.add(0, newBox(frame, 30)));
    addField(grid, 1, 0, caption(frame, QStringLiteral("House/St. No.")), &txtPersonal.add(1, newBox(frame, 100)));
    // The free-text barangay box shares a row with the hidden look-up box and its button, so
    // whichever is shown sits in the same place.
    QLineEdit* barangay = &txtPersonal.add(3, newBox(frame, 100));
    // The barangay look-up box stands in for the free-text box where the hospital searches barangays.
    txtBarangay = named(newBox(frame), "txtBarangay");
    QPushButton* searchBarangay = addSearchButton(frame, 19);
    txtBarangay->hide();
    searchBarangay->hide();
    addField(grid, 2, 0, caption(frame, QStringLiteral("Barangay")), controlRow({barangay, txtBarangay, searchBarangay}));
    addField(grid, 3, 0, caption(frame, QStringLiteral("Brgy. Captain")), &txtPersonal.add(9, newBox(frame, 30)));
    // The zip code works as the town's code box, with search slot 1; the town name in
    // txtPersonal[4] is disabled at the end of this method.
    txtZipcode = named(newCodeBox(frame), "txtZipcode");
    QPushButton* searchZipcode = addSearchButton(frame, 1);
    QLineEdit* town = &txtPersonal.add(4, newBox(frame, 30));
    // Lable1 slot 9 keeps the Town/Province caption.
    addField(grid, 4, 0, essential(&Lable1.add(9, caption(frame, QStringLiteral("Town/Province")))),
             controlRow({txtZipcode, searchZipcode, town}));
    txtForeignAdd = named(newBox(frame, 200), "txtForeignAdd");
    addField(grid, 5, 0, caption(frame, QStringLiteral("Foreign Address")), txtForeignAdd);
    txtCountry = named(newBox(frame, 50), "txtCountry");
    addField(grid, 6, 0, caption(frame, QStringLiteral("Country")), txtCountry);

    // The second column: what the patient is, and how to reach him.
    txtNationality = named(newCodeBox(frame), "txtNationality");
    QPushButton* searchNationality = addSearchButton(frame, 7);
    QLineEdit* nationality = &txtPersonal.add(6, newBox(frame));
    addField(grid, 0, 2, essential(&Lable1.add(10, caption(frame, QStringLiteral("Nationality")))),
             controlRow({txtNationality, searchNationality, nationality}));
    // Only the caption is hidden; the stay-type boxes and their search button stay visible but
    // disabled.
    lblTypeofStay.add(70, caption(frame, QStringLiteral("Type of Stay"))).hide();
    // txtStayType[0] holds the code and [1] the description, with search slot 26.
    QHBoxLayout* stayType = codeField(frame, txtStayType, 0, 26, 1);
    txtStayType[0].setEnabled(false);
    txtStayType[1].setEnabled(false);
    cmdSearch[26].setEnabled(false);
    addField(grid, 1, 2, &lblTypeofStay[70], stayType);
    txtReligion = named(newCodeBox(frame), "txtReligion");
    QPushButton* searchReligion = addSearchButton(frame, 6);
    QLineEdit* religion = &txtPersonal.add(7, newBox(frame));
    addField(grid, 2, 2, essential(&Lable1.add(11, caption(frame, QStringLiteral("Religion")))),
             controlRow({txtReligion, searchReligion, religion}));
    // The codes' list runs beside the names' list, out of sight.
    cboCivilStatus = named(newDropDownList(frame), "cboCivilStatus");
    cboCivilStatusID = named(newCombo(frame), "cboCivilStatusID");
    cboCivilStatusID->hide();
    addField(grid, 3, 2, essential(&Lable1.add(48, caption(frame, QStringLiteral("Civil Status")))),
             controlRow({cboCivilStatus, cboCivilStatusID}));
    addField(grid, 4, 2, caption(frame, QStringLiteral("Occupation")), &txtPersonal.add(5, newBox(frame, 30)));
    addField(grid, 5, 2, caption(frame, QStringLiteral("Tel.#")), &txtPersonal.add(2, newBox(frame, 15)));
    txtCellNumber = named(newBox(frame, 13), "txtCellNumber");
    btnSMS = named(newButton(frame, QStringLiteral("SMS Options")), "btnSMS");
    btnSMS->setToolTip(QStringLiteral("SMS Options"));
    addField(grid, 6, 2, caption(frame, QStringLiteral("Cellphone No.")), controlRow({txtCellNumber, btnSMS}));
    txtemail = named(newBox(frame, 100), "txtemail");
    addField(grid, 7, 2, caption(frame, QStringLiteral("Email Address")), txtemail);

    // The description boxes are the system's to fill.
    for (int index : {4, 6, 7})
        txtPersonal[index].setEnabled(false);
}

QGroupBox* frmAdmitPatientLayout::buildFather(QWidget* parent)
{
    // Frame5 slots: 0 whom to notify, 1 informant, 2 employer, 3 father, 4 mother. The spouse
    // group lives in Frame19 instead.
    QGroupBox* frame = &Frame5.add(3, new QGroupBox(QStringLiteral("Father"), parent));
    QGridLayout* grid = pairedGridOf(frame);
    // Name and address span columns 1 to 3; telephone and employer share row 2 as two pairs.
    addField(grid, 0, 0, caption(frame, QStringLiteral("Name")), &txtFather.add(0, newBox(frame, 50)), 3);
    addField(grid, 1, 0, caption(frame, QStringLiteral("Address")), &txtFather.add(1, newBox(frame, 200)), 3);
    addField(grid, 2, 0, caption(frame, QStringLiteral("Tel. #")), &txtFather.add(2, newBox(frame, 15)));
    addField(grid, 2, 2, caption(frame, QStringLiteral("Employer")), &txtFather.add(3, newBox(frame, 30)));
    txtFatherOccupation = named(newBox(frame, 200), "txtFatherOccupation");
    addField(grid, 3, 0, caption(frame, QStringLiteral("Occupation")), txtFatherOccupation, 3);
    return frame;
}

QGroupBox* frmAdmitPatientLayout::buildMother(QWidget* parent)
{
    QGroupBox* frame = &Frame5.add(4, new QGroupBox(QStringLiteral("Mother"), parent));
    QGridLayout* grid = pairedGridOf(frame);
    addField(grid, 0, 0, caption(frame, QStringLiteral("Name")), &txtMother.add(0, newBox(frame, 50)), 3);
    QLineEdit* address = &txtMother.add(1, newBox(frame, 200));
    // cmdCopy slot 0 is the mother's paste button; it gets its icon, tooltip and width in
    // buildInformant.
    QPushButton& paste = cmdCopy.add(0, newButton(frame, QString()));
    addField(grid, 1, 0, caption(frame, QStringLiteral("Address")), controlRow({address, &paste}), 3);
    addField(grid, 2, 0, caption(frame, QStringLiteral("Tel. #")), &txtMother.add(2, newBox(frame, 15)));
    addField(grid, 2, 2, caption(frame, QStringLiteral(" Employer")), &txtMother.add(3, newBox(frame, 30)));
    txtMotherOccupation = named(newBox(frame, 50), "txtMotherOccupation");
    addField(grid, 3, 0, caption(frame, QStringLiteral("Occupation")), txtMotherOccupation, 3);

    // A newborn's mother as found on her admission; kept out of sight.
    picMother = named(new QFrame(frame), "picMother");
    auto* mother = new QHBoxLayout(picMother);
    mother->setContentsMargins(0, 0, 0, 0);
    mother->addWidget(caption(picMother, QStringLiteral("Mother's Name:")));
    lblMother = named(caption(picMother, QString()), "lblMother");
    mother->addWidget(lblMother, 1);
    picMother->hide();
    // Row 4 across all four columns, under the occupation row.
    grid->addWidget(picMother, 4, 0, 1, 4);
    return frame;
}

QGroupBox* frmAdmitPatientLayout::buildSpouse(QWidget* parent)
{
    Frame19 = newGroup(parent, QStringLiteral("Spouse"), "Frame19");
    QGridLayout* grid = pairedGridOf(Frame19);
    // The spouse name is stored in txtPersonal[8], alongside the personal details.
    addField(grid, 0, 0, caption(Frame19, QStringLiteral("Name")), &txtPersonal.add(8, newBox(Frame19, 50)), 3);
    txtSpouseEmp = named(newBox(Frame19, 200), "txtSpouseEmp");
    addField(grid, 1, 0, caption(Frame19, QStringLiteral("Employer")), txtSpouseEmp, 3);
    txtSpouseAddress = named(newBox(Frame19, 200), "txtSpouseAddress");
    addField(grid, 2, 0, caption(Frame19, QStringLiteral("Address")), txtSpouseAddress, 3);
    txtSpouseTelNum = named(newBox(Frame19, 15), "txtSpouseTelNum");
    addField(grid, 3, 0, caption(Frame19, QStringLiteral("Tel. #")), txtSpouseTelNum);
    txtSpousePosition = named(newBox(Frame19, 50), "txtSpousePosition");
    addField(grid, 3, 2, caption(Frame19, QStringLiteral("Position")), txtSpousePosition);
    return Frame19;
}

QGroupBox* frmAdmitPatientLayout::buildEmployer(QWidget* parent)
{
    QGroupBox* frame = &Frame5.add(2, new QGroupBox(QStringLiteral("Employer"), parent));
    QGridLayout* grid = pairedGridOf(frame);
    addField(grid, 0, 0, caption(frame, QStringLiteral("Name")), &txtEmployer.add(0, newBox(frame, 50)), 3);
    addField(grid, 1, 0, caption(frame, QStringLiteral("Address")), &txtEmployer.add(1, newBox(frame, 200)), 3);
    addField(grid, 2, 0, caption(frame, QStringLiteral("Tel. #")), &txtEmployer.add(2, newBox(frame, 15)));
    txtEmployerPosition = named(newBox(frame, 50), "txtEmployerPosition");
    addField(grid, 2, 2, caption(frame, QStringLiteral("Position")), txtEmployerPosition);
    // The empty row 3 takes spare height, so the employer rows stay at the top of the group.
    grid->setRowStretch(3, 1);
    return frame;
}

QGroupBox* frmAdmitPatientLayout::buildNotify(QWidget* parent)
{
    QGroupBox* frame = &Frame5.add(0, new QGroupBox(QStringLiteral("Whom To Notify In Case Of Emergency"), parent));
    QGridLayout* grid = pairedGridOf(frame);
    addField(grid, 0, 0, caption(frame, QStringLiteral("Name")), &txtNotify.add(0, newBox(frame, 50)), 3);
    QLineEdit* address = &txtNotify.add(1, newBox(frame, 200));
    // cmdCopy slot 1 belongs to the notify group.
    QPushButton& paste = cmdCopy.add(1, newButton(frame, QString()));
    addField(grid, 1, 0, caption(frame, QStringLiteral("Address")), controlRow({address, &paste}), 3);
    addField(grid, 2, 0, caption(frame, QStringLiteral("Tel. #")), &txtNotify.add(2, newBox(frame, 15)));
    // The relation is an editable combo limited to 30 characters, the same limit as the hidden
    // text box beside it.
    cmbNotifyRelation = named(newCombo(frame, 30), "cmbNotifyRelation");
    // The relation as text only mirrors the list's choice: one relation box is shown.
    QLineEdit& relation = txtNotify.add(3, newBox(frame, 30));
    relation.hide();
    addField(grid, 3, 0, caption(frame, QStringLiteral("Relation")), controlRow({cmbNotifyRelation, &relation}), 3);
    return frame;
}

QGroupBox* frmAdmitPatientLayout::buildInformant(QWidget* parent)
{
    QGroupBox* frame = &Frame5.add(1, new QGroupBox(QStringLiteral("Informant"), parent));
    QGridLayout* grid = pairedGridOf(frame);
    addField(grid, 0, 0, caption(frame, QStringLiteral("Name")), &txtInformant.add(0, newBox(frame, 50)), 3);
    QLineEdit* address = &txtInformant.add(1, newBox(frame, 200));
    // cmdCopy slot 2 belongs to the informant group, the last of the three paste buttons.
    QPushButton& paste = cmdCopy.add(2, newButton(frame, QString()));
    addField(grid, 1, 0, caption(frame, QStringLiteral("Address")), controlRow({address, &paste}), 3);
    cmbInformantRelation = named(newCombo(frame, 30), "cmbInformantRelation");
    QLineEdit& relation = txtInformant.add(3, newBox(frame, 30));
    relation.hide();
    addField(grid, 2, 0, caption(frame, QStringLiteral("Relation")), controlRow({cmbInformantRelation, &relation}), 3);
    txtInformantOccupation = named(newBox(frame, 50), "txtInformantOccupation");
    addField(grid, 3, 0, caption(frame, QStringLiteral("Occupation")), txtInformantOccupation);
    // Last on the page: Enter here goes on to the admission page.
    addField(grid, 3, 2, caption(frame, QStringLiteral("Tel. #")), &txtInformant.add(2, newBox(frame, 15)));

    // This runs here because the informant group is the last of the three to add a paste button
    // (mother 0, notify 1, informant 2); if it ran earlier, later buttons would keep an empty face
    // and their default width.
    for (QPushButton& paste : cmdCopy) {
        paste.setIcon(paste.style()->standardIcon(QStyle::SP_ArrowDown));
        paste.setToolTip(QStringLiteral("Paste father cellphone number."));
        paste.setFixedWidth(28);
    }
    return frame;
}

QVBoxLayout* frmAdmitPatientLayout::buildCards(QWidget* parent)
{
    auto* column = new QVBoxLayout;

    // The patient card group stacks the card number, a button to generate it, and its barcode in
    // column 1.
    fraSmartCard = newGroup(parent, QStringLiteral("Patient Card"), "fraSmartCard");
    QGridLayout* smartCard = gridOf(fraSmartCard);
    txtSmartCardNo = named(newBox(fraSmartCard, 10), "txtSmartCardNo");
    cmdGenerateCardNo = named(newButton(fraSmartCard, QStringLiteral("Generate Card No.")), "cmdGenerateCardNo");
    addField(smartCard, 0, 0, caption(fraSmartCard, QStringLiteral("Card No.")), txtSmartCardNo);
    // Placed under the box in column 1, leaving the caption column empty on that row.
    smartCard->addWidget(cmdGenerateCardNo, 1, 1);
    barCardNo = named(new BarcodeControl(fraSmartCard), "barCardNo");
    barCardNo->setFixedSize(190, 66);
    smartCard->addWidget(barCardNo, 2, 1);
    column->addWidget(fraSmartCard);

    // A plain panel holding one caption-and-box pair for the card ID.
    fraCard = named(newPanel(parent), "fraCard");
    QGridLayout* card = gridOf(fraCard);
    txtCardNumber = named(newBox(fraCard), "txtCardNumber");
    addField(card, 0, 0, caption(fraCard, QStringLiteral("Card ID No:")), txtCardNumber);
    column->addWidget(fraCard);

    fraOldHospnum = newGroup(parent, QStringLiteral("Old Hospital Number"), "fraOldHospnum");
    QGridLayout* oldNumber = gridOf(fraOldHospnum);
    txtOldHospnum = named(newBox(fraOldHospnum, 10), "txtOldHospnum");
    oldNumber->addWidget(txtOldHospnum, 0, 0);
    // The old hospital number group is created hidden.
    fraOldHospnum->hide();
    column->addWidget(fraOldHospnum);

    // The stretch keeps the cards at the top of their column.
    column->addStretch();
    return column;
}

// ---- Admission Information ----

QWidget* frmAdmitPatientLayout::buildAdmissionPage()
{
    auto* page = new QWidget(tabAdmission);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    // fraTabs slot 1 is the admission page's fields frame, which is disabled below.
    QFrame* fields = &fraTabs.add(1, new QFrame(page));
    auto* columns = new QHBoxLayout(fields);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(6);

    auto* first = new QVBoxLayout;
    first->addWidget(buildGuarantor(fields));
    first->addWidget(buildAdmissionDetails(fields));
    // Four options in two columns make a two-by-two block; the stored-code note goes under them.
    first->addWidget(newOptionGroup(fields, QStringLiteral("How the Patient was Admitted"), "fraHowAdmitted",
                                    optHowAdmitted,
                                    {QStringLiteral("Ambulatory"), QStringLiteral("Stretcher"),
                                     QStringLiteral("Wheel Chair"), QStringLiteral("Carried by Rel.")},
                                    2, lblHowAdmittedOnFile, "lblHowAdmittedOnFile"));
    // Three options in three columns sit on one row.
    first->addWidget(newOptionGroup(fields, QStringLiteral("Patient Category"), "fraPatientCategory",
                                    optPatientTYpe,
                                    {QStringLiteral("House Case"), QStringLiteral("Private Patient"),
                                     QStringLiteral("Service Patient")},
                                    3, lblPatientTypeOnFile, "lblPatientTypeOnFile"));
    first->addStretch();
    // Stretch factors 9, 12 and 9: the middle column gets 12 of every 30 pixels of spare width.
    columns->addLayout(first, 9);

    auto* second = new QVBoxLayout;
    second->addWidget(buildDoctors(fields));
    second->addWidget(buildHospitalizationPlan(fields));
    second->addWidget(newOptionGroup(fields, QStringLiteral("Admission Location"), "fraLocation", optLocation,
                                     {QStringLiteral("Room"), QStringLiteral("Hallway"), QStringLiteral("ER")}, 3,
                                     lblLocationOnFile, "lblLocationOnFile"));
    second->addStretch();
    columns->addLayout(second, 12);

    auto* third = new QVBoxLayout;
    third->addWidget(buildMedicare(fields));
    third->addWidget(buildSenior(fields));
    third->addWidget(buildNewBornBaby(fields));
    // Last on the page: Enter on "Confidential" goes on to the diagnosis page.
    third->addWidget(buildOtherInformations(fields));
    third->addStretch();
    columns->addLayout(third, 9);

    // The page's fields open when the clerk comes to the page.
    fields->setEnabled(false);
    layout->addWidget(fields);
    return page;
}

QGroupBox* frmAdmitPatientLayout::buildGuarantor(QWidget* parent)
{
    // The guarantor's name and address take whole rows; telephone and relation share row 2.
    QGroupBox* frame = newGroup(parent, QStringLiteral("Responsible for the Patient's Account "), "fraGuarantor");
    QGridLayout* grid = pairedGridOf(frame);
    addField(grid, 0, 0, caption(frame, QStringLiteral("Name")), &txtGuarantor.add(0, newBox(frame, 200)), 3);
    addField(grid, 1, 0, caption(frame, QStringLiteral("Address")), &txtGuarantor.add(1, newBox(frame, 200)), 3);
    addField(grid, 2, 0, caption(frame, QStringLiteral("Tel. No.")), &txtGuarantor.add(2, newBox(frame, 15)));
    cmbGuarantorRelation = named(newCombo(frame, 30), "cmbGuarantorRelation");
    addField(grid, 2, 2, caption(frame, QStringLiteral("Relation")), cmbGuarantorRelation);
    addField(grid, 3, 0, caption(frame, QStringLiteral("Employer")), &txtGuarantor.add(3, newBox(frame, 100)), 3);
    txtGuarantorPosition = named(newBox(frame, 50), "txtGuarantorPosition");
    btnCopy = named(newButton(frame, QStringLiteral("Copy Information")), "btnCopy");
    // The copy button is hidden and occupies columns 2 and 3 of row 4, beside the position.
    btnCopy->hide();
    addField(grid, 4, 0, caption(frame, QStringLiteral("Position")), txtGuarantorPosition);
    grid->addWidget(btnCopy, 4, 2, 1, 2);
    return frame;
}

QGroupBox* frmAdmitPatientLayout::buildAdmissionDetails(QWidget* parent)
{
    QGroupBox* frame = newGroup(parent, QStringLiteral("Admission Information"), "fraAdmission");
    QGridLayout* grid = gridOf(frame);

    // Room code in txtRoom[0], description in txtRoom[1], search slot 0.
    QHBoxLayout* room = codeField(frame, txtRoom, 0, 0, 1);
    txtRoom[1].setEnabled(false);
    // The bed's rate choice: the system keeps it, the clerk never sees it.
    auto* bed = new QWidget(frame);
    const QString additionalBed = QStringLiteral("Additional Bed");
    // Both options carry the same caption and differ only by slot. Parented to the bed widget,
    // they form their own radio group.
    bed->setLayout(addOptions(optAdditionalBed, bed, {additionalBed, additionalBed}, 2));
    for (QRadioButton& option : optAdditionalBed)
        option.hide();
    room->addWidget(bed);
    addField(grid, 0, 0, essential(caption(frame, QStringLiteral("Room"))), room);
    // Service search is slot 8; admission type uses 17 and package 18 on the next rows.
    addField(grid, 1, 0, essential(caption(frame, QStringLiteral("Service"))), codeField(frame, txtService, 0, 8, 1));
    addField(grid, 2, 0, essential(caption(frame, QStringLiteral("Admission Type "))),
             codeField(frame, txtAdmissionType, 0, 17, 1));
    addField(grid, 3, 0, caption(frame, QStringLiteral("Package Type ")), codeField(frame, txtPackage, 0, 18, 1));
    TxtNoticeOfAdmID = named(newCodeBox(frame), "TxtNoticeOfAdmID");
    QPushButton* searchNotice = addSearchButton(frame, 20);
    TxtNoticeOfAdm = named(newBox(frame), "TxtNoticeOfAdm");
    addField(grid, 4, 0, caption(frame, QStringLiteral("Notice of Adm.")),
             controlRow({TxtNoticeOfAdmID, searchNotice, TxtNoticeOfAdm}));
    // Patient class keeps its code in slot 0 and its description in slot 2, with search slot 24;
    // Lable1 slot 69 keeps the caption.
    addField(grid, 5, 0, &Lable1.add(69, caption(frame, QStringLiteral("Patient Class"))),
             codeField(frame, txtPatientClass, 0, 24, 2));

    // These stay disabled even after the page frame is enabled, because Qt keeps a child disabled
    // when it was disabled explicitly and its parent is enabled again.
    for (QLineEdit* description : {&txtAdmissionType[1], &txtPackage[1], TxtNoticeOfAdm, &txtPatientClass[2]})
        description->setEnabled(false);
    // Column 1 holds the code-and-description rows, so it takes all spare width.
    grid->setColumnStretch(1, 1);
    return frame;
}

QGroupBox* frmAdmitPatientLayout::buildDoctors(QWidget* parent)
{
    QGroupBox* frame = newGroup(parent, QStringLiteral("Doctors"), "fraDoctors");
    auto* grid = gridOf(frame);
    // This caption heads column 4, the column of role buttons.
    grid->addWidget(essential(caption(frame, QStringLiteral("Select Doctor type..."))), 0, 4);

    // On screen the second attending doctor comes right below the first.
    essential(addDoctorRow(grid, 1, 0, QStringLiteral("Attending 1")));
    // Screen row and array index differ: row 1 is index 0, row 2 index 2, row 3 index 1 and row 4
    // index 3. So txtDoctor[1] is the admitting doctor, and the search slots run 2 for Attending
    // 1, 3 Admitting, 4 Attending 2 and 5 Coordinator.
    addDoctorRow(grid, 2, 2, QStringLiteral("Attending 2"));
    addDoctorRow(grid, 3, 1, QStringLiteral("Admitting "));
    addDoctorRow(grid, 4, 3, QStringLiteral("Coordinator"));
    // cmdSearch[2] is the Attending 1 search button; cmdDrType[0] and [1] are the role buttons of
    // Attending 1 and Admitting.
    cmdSearch[2].setToolTip(QStringLiteral("select doctor"));
    cmdDrType[0].setToolTip(QStringLiteral("fixed"));
    cmdDrType[1].setToolTip(QStringLiteral("Referring Doctor"));

    grid->addWidget(caption(frame, QStringLiteral("Referred frm.")), 5, 0);
    // The referral row is built by hand in the same five columns as a doctor row, with search slot
    // 15.
    grid->addWidget(&txtReferredFrom.add(0, newCodeBox(frame)), 5, 1);
    grid->addWidget(addSearchButton(frame, 15), 5, 2);
    grid->addWidget(&txtReferredFrom.add(1, newBox(frame)), 5, 3);
    txtReferredFrom[1].setEnabled(false);
    // The referral source has no role: its button stays as laid out.
    QPushButton& noRole = cmdDrType.add(4, newButton(frame, QStringLiteral("...")));
    grid->addWidget(&noRole, 5, 4);

    // Runs after all five role buttons, slots 0 to 4, exist. It tints each one, gives it a minimum
    // width and disables it.
    for (QPushButton& role : cmdDrType) {
        QPalette palette = role.palette();
        palette.setColor(QPalette::Button, roleButtonColor);
        role.setPalette(palette);
        role.setMinimumWidth(96);
        role.setEnabled(false);
    }
    // Column 3 holds the doctors' names and takes all spare width.
    grid->setColumnStretch(3, 1);
    return frame;
}

// The grid was installed on its frame by gridOf, so parentWidget() is that frame. Returns the
// caption so the caller can mark it essential.
QLabel* frmAdmitPatientLayout::addDoctorRow(QGridLayout* grid, int row, int index, const QString& text)
{
    QWidget* frame = grid->parentWidget();
    // Only the admitting row (index 1) keeps its caption in Lable1, at slot 38.
    QLabel* label = index == 1 ? &Lable1.add(38, caption(frame, text)) : caption(frame, text);
    grid->addWidget(label, row, 0);
    // Code boxes are stored at index 0 to 3 and name boxes at index + 4, so 4 to 7; the name box
    // is disabled because a look-up fills it.
    grid->addWidget(&txtDoctor.add(index, newCodeBox(frame)), row, 1);
    grid->addWidget(addSearchButton(frame, index + 2), row, 2);
    QLineEdit& name = txtDoctor.add(index + 4, newBox(frame));
    name.setEnabled(false);
    grid->addWidget(&name, row, 3);
    // Rows 0 and 1 have a fixed role and start without a caption; the others are chosen.
    grid->addWidget(&cmdDrType.add(index, newButton(frame, index < 2 ? QString() : QStringLiteral("..."))), row, 4);
    return label;
}

QGroupBox* frmAdmitPatientLayout::buildHospitalizationPlan(QWidget* parent)
{
    QGroupBox* frame = newGroup(parent, QStringLiteral("Hospitalization Plan"), "fraHospPlan");
    QGridLayout* grid = gridOf(frame);
    // Four plans in four columns make one row; the stored-plan note spans row 1 under them.
    QGridLayout* plans = addOptions(optHospPlan, frame,
                                    {QStringLiteral("Self-Pay"), QStringLiteral("Company"),
                                     QStringLiteral("Insurance/HMO"), QStringLiteral("Others")},
                                    4);
    // "Others" is only ever a stored plan shown again.
    optHospPlan[3].hide();
    optHospPlan[3].setEnabled(false);
    lblHospPlanOnFile = newStoredCodeNote(frame, "lblHospPlanOnFile");
    plans->addWidget(lblHospPlanOnFile, 1, 0, 1, 4);
    grid->addLayout(plans, 0, 0, 1, 2);

    QHBoxLayout* accountI = codeField(frame, txtAccount, 0, 9, 1);
    QLineEdit& kept = txtAccount.add(2, newBox(frame));
    kept.hide();
    accountI->addWidget(&kept);
    addField(grid, 1, 0, caption(frame, QStringLiteral("Account No. I")), accountI);
    addField(grid, 2, 0, caption(frame, QStringLiteral("Account No. II")), codeField(frame, txtAccountII, 0, 21, 1));
    // Both account numbers and their search buttons (9 and 21) start disabled.
    for (QLineEdit* account : {&txtAccount[0], &txtAccount[1], &txtAccountII[0], &txtAccountII[1]})
        account->setEnabled(false);
    cmdSearch[9].setEnabled(false);
    cmdSearch[21].setEnabled(false);

    txtHMONum = named(newBox(frame, 15), "txtHMONum");
    txtHMONum->setFixedWidth(140);
    addField(grid, 3, 0, caption(frame, QStringLiteral("HMO No.")), txtHMONum, 1);
    // A rich-text edit, unlike the plain notes elsewhere. Tab moves focus, and a fixed height of
    // 46 pixels keeps the group compact.
    txtAccountRemarks = named(new QTextEdit(frame), "txtAccountRemarks");
    txtAccountRemarks->setTabChangesFocus(true);
    txtAccountRemarks->setFixedHeight(46);
    // The caption aligns to the top of the two-line remarks box.
    grid->addWidget(caption(frame, QStringLiteral("Remarks")), 4, 0, Qt::AlignTop);
    grid->addWidget(txtAccountRemarks, 4, 1);
    grid->setColumnStretch(1, 1);
    return frame;
}

QGroupBox* frmAdmitPatientLayout::buildMedicare(QWidget* parent)
{
    QGroupBox* frame = newGroup(parent, QStringLiteral("Medicare / PhilHealth "), "fraMedicare");
    QGridLayout* grid = gridOf(frame);
    chkMedicareMember = named(new QCheckBox(QStringLiteral(" Claimant "), frame), "chkMedicareMember");
    grid->addWidget(chkMedicareMember, 0, 0, 1, 2);
    // The member numbers open with the claim.
    txtPHICNum = named(newBox(frame, 15), "txtPHICNum");
    txtGSISNum = named(newBox(frame, 15), "txtGSISNum");
    txtSSSNum = named(newBox(frame, 15), "txtSSSNum");
    // Each entry pairs a member box with its caption.
    const std::pair<QLineEdit*, const char*> numbers[] = {
        {txtPHICNum, "PHIC Number "}, {txtGSISNum, "GSIS Number "}, {txtSSSNum, "SSS Number "}};
    // Row 0 holds the claimant check box, so the three numbers take rows 1 to 3 and row ends at 4,
    // where the membership row goes.
    int row = 1;
    for (const auto& [number, text] : numbers) {
        number->setEnabled(false);
        number->setFixedWidth(140);
        addField(grid, row++, 0, caption(frame, QLatin1String(text)), number);
    }
    // The membership look-up uses search slot 16, which is disabled below with the other member
    // fields.
    addField(grid, row, 0, caption(frame, QStringLiteral("MEMBERSHIP:")), codeField(frame, txtMedicareType, 0, 16, 1));
    cmdSearch[16].setEnabled(false);
    grid->setColumnStretch(1, 1);
    return frame;
}

QWidget* frmAdmitPatientLayout::buildSenior(QWidget* parent)
{
    // The check box stands beside the ID's frame, not in it: the frame closes with the mark,
    // and a check box inside it could never be ticked again once the clerk unticked it.
    auto* senior = new QWidget(parent);
    auto* row = new QHBoxLayout(senior);
    row->setContentsMargins(0, 0, 0, 0);
    // The check box is parented to the plain holder widget, not to FraSenior.
    chkSeniorCitizen = named(new QCheckBox(QStringLiteral("Senior Citizen"), senior), "chkSeniorCitizen");
    FraSenior = named(newPanel(senior), "FraSenior");
    auto* id = new QHBoxLayout(FraSenior);
    id->setContentsMargins(6, 3, 6, 3);
    txtSeniorCitizenID = named(newBox(FraSenior, 20), "txtSeniorCitizenID");
    id->addWidget(caption(FraSenior, QStringLiteral("ID No.")));
    id->addWidget(txtSeniorCitizenID, 1);
    row->addWidget(chkSeniorCitizen);
    // The ID frame takes the rest of the row beside the check box.
    row->addWidget(FraSenior, 1);
    // The age opens them: a patient of sixty or more.
    chkSeniorCitizen->setEnabled(false);
    FraSenior->setEnabled(false);
    return senior;
}

QGroupBox* frmAdmitPatientLayout::buildNewBornBaby(QWidget* parent)
{
    // The group is disabled at the end of this method, along with its birth time.
    fraNewBornBaby = newGroup(parent, QStringLiteral("For Newborn Baby"), "fraNewBornBaby");
    QGridLayout* grid = gridOf(fraNewBornBaby);

    lblNewBorn1 = named(caption(fraNewBornBaby, QStringLiteral("1.")), "lblNewBorn1");
    grid->addWidget(lblNewBorn1, 0, 0);
    // Each pair is parented to its own holder, so the three pairs are three radio groups. Parented
    // together, all six options would be one exclusive group.
    grid->addWidget(buildNewBornChoice(fraNewBornBaby, optWellBaby,
                                       {QStringLiteral("Well Baby"), QStringLiteral("Sick Baby")}),
                    0, 1);
    lblNewBorn2 = named(caption(fraNewBornBaby, QStringLiteral("2.")), "lblNewBorn2");
    grid->addWidget(lblNewBorn2, 1, 0);
    grid->addWidget(buildNewBornChoice(fraNewBornBaby, optInborn,
                                       {QStringLiteral("Inborn"), QStringLiteral("Outborn")}),
                    1, 1);
    lblNewBorn3 = named(caption(fraNewBornBaby, QStringLiteral("3.")), "lblNewBorn3");
    grid->addWidget(lblNewBorn3, 2, 0);
    grid->addWidget(buildNewBornChoice(fraNewBornBaby, optNormal,
                                       {QStringLiteral("Normal Delivery"), QStringLiteral("Caesarian Delivery")}),
                    2, 1);

    // A flat horizontal rule between the three choices and the birth time.
    lineNewBorn = named(new QFrame(fraNewBornBaby), "lineNewBorn");
    lineNewBorn->setFrameShape(QFrame::HLine);
    lineNewBorn->setFrameShadow(QFrame::Plain);
    grid->addWidget(lineNewBorn, 3, 0, 1, 2);

    // lblBirthTime slot 70 keeps the caption so it can be recoloured later.
    QLabel& birthTime = lblBirthTime.add(70, caption(fraNewBornBaby, QStringLiteral("Birth Time:")));
    BirthTime = named(newTimePicker(fraNewBornBaby), "BirthTime");
    QHBoxLayout* time = controlRow({BirthTime});
    time->addStretch();
    addField(grid, 4, 0, &birthTime, time);

    // Greyed until the admission is a newborn's; the caption stays blue.
    for (QWidget* item :
         std::initializer_list<QWidget*>{lblNewBorn1, lblNewBorn2, lblNewBorn3, lineNewBorn, &birthTime})
        setForeColor(item, inactiveColor);
    // The option captions are greyed one by one, through every slot of the three arrays.
    for (ControlArray<QRadioButton>* options : {&optWellBaby, &optInborn, &optNormal})
        for (QRadioButton& option : *options)
            setForeColor(&option, inactiveColor);
    // Sets the group's WindowText to essentialColor after the children were greyed individually,
    // so their own colours stay grey.
    QPalette palette = fraNewBornBaby->palette();
    palette.setColor(QPalette::WindowText, essentialColor);
    fraNewBornBaby->setPalette(palette);
    // Disabled on its own as well as with the group, so enabling the group alone leaves the birth
    // time disabled.
    BirthTime->setEnabled(false);
    fraNewBornBaby->setEnabled(false);
    grid->setColumnStretch(1, 1);
    return fraNewBornBaby;
}

QWidget* frmAdmitPatientLayout::buildNewBornChoice(QWidget* parent, ControlArray<QRadioButton>& options,
                                                   const QStringList& captions)
{
    auto* holder = new QWidget(parent);
    // Two options per row, so each pair sits side by side.
    holder->setLayout(addOptions(options, holder, captions, 2));
    return holder;
}

QGroupBox* frmAdmitPatientLayout::buildOtherInformations(QWidget* parent)
{
    QGroupBox* frame = newGroup(parent, QStringLiteral("Other Informations: "), "fraOtherInformations");
    QGridLayout* grid = gridOf(frame);
    const struct {
        QCheckBox** box;
        const char* name;
        const char* text;
    } flags[] = {{&chkVIP, "chkVIP", "V I P Patient"},
                 {&chkWithDrOrder, "chkWithDrOrder", "With Doctor's Order"},
                 {&chkAdmissionKit, "chkAdmissionKit", "With Admission Fee"},
                 {&chkTransferFee, "chkTransferFee", "With Transfer Fee"},
                 {&chkPrescribed, "chkPrescribed", "Cash Basis"},
                 {&chkTransient, "chkTransient", "Transient"},
                 {&chkDTR, "chkDTR", "DTR"},
                 {&chkPAD, "chkPAD", "PAD"},
                 {&chkTransfered, "chkTransfered", "Transfered"},
                 {&chkConfidential, "chkConfidential", "Confidential"}};
    // Ten flags in two columns give rows 0 to 4; Confidential, at item 9, lands on row 4, column
    // 1.
    int item = 0;
    for (const auto& flag : flags) {
        *flag.box = named(new QCheckBox(QLatin1String(flag.text), frame), flag.name);
        grid->addWidget(*flag.box, item / 2, item % 2);
        ++item;
    }
    chkPAD->setToolTip(QStringLiteral("Pre-Natal Advance Deposit"));
    return frame;
}

// ---- Diagnosis && History ----

QWidget* frmAdmitPatientLayout::buildDiagnosisPage()
{
    auto* page = new QWidget(tabAdmission);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    // fraTabs slot 2 holds the clinical fields, which are disabled below.
    QFrame* fields = &fraTabs.add(2, new QFrame(page));
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);

    Frame15 = newGroup(fields, QStringLiteral("Admitting Diagnosis"), "Frame15");
    // Paints the Admitting Diagnosis title in essentialColor, marking it among the fields to fill
    // first.
    QPalette palette = Frame15->palette();
    palette.setColor(QPalette::WindowText, essentialColor);
    Frame15->setPalette(palette);
    txtDiagnosis = named(newNotes(Frame15), "txtDiagnosis");
    (new QVBoxLayout(Frame15))->addWidget(txtDiagnosis);
    grid->addWidget(Frame15, 0, 0);

    QGroupBox* complaint = newGroup(fields, QStringLiteral("Chief Complaint"), "fraChiefComplaint");
    txtChiefComplaint = named(newNotes(complaint), "txtChiefComplaint");
    (new QVBoxLayout(complaint))->addWidget(txtChiefComplaint);
    grid->addWidget(complaint, 1, 0);

    QGroupBox* impression = newGroup(fields, QStringLiteral("Admitting Impression"), "fraImpression");
    txtImpression = named(newNotes(impression), "txtImpression");
    (new QVBoxLayout(impression))->addWidget(txtImpression);
    grid->addWidget(impression, 2, 0);

    // Allergies, referral source and the hidden patient type stack in column 1 beside the three
    // notes, spanning rows 0 to 2.
    auto* beside = new QVBoxLayout;
    beside->addWidget(buildAllergies(fields));
    beside->addWidget(buildHowFindUs(fields));
    Frame29 = newOptionGroup(fields, QStringLiteral("Patient Type"), "Frame29", optPxType,
                             {QStringLiteral("ER"), QStringLiteral("Carried Order"), QStringLiteral("DR")}, 3,
                             lblPxTypeOnFile, "lblPxTypeOnFile");
    Frame29->hide();
    beside->addWidget(Frame29);
    beside->addStretch();
    grid->addLayout(beside, 0, 1, 3, 1);
    // The notes column gets 3 parts of spare width and the side column 2.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    // Diet and precautions are parented to the page, not to fields, so disabling fields leaves
    // them open.
    fields->setEnabled(false);
    // Fields get 5 parts of the page width and the diet column 3.
    layout->addWidget(fields, 5);

    auto* outside = new QVBoxLayout;
    outside->addWidget(buildDiet(page));
    QGroupBox* precautions = newGroup(page, QStringLiteral("Precautions"), "fraPrecautions");
    txtPrecautions = named(newNotes(precautions), "txtPrecautions");
    // The scroll bar is always shown, even when the precautions fit.
    txtPrecautions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(precautions))->addWidget(txtPrecautions);
    outside->addWidget(precautions, 1);
    layout->addLayout(outside, 3);
    return page;
}

QGroupBox* frmAdmitPatientLayout::buildAllergies(QWidget* parent)
{
    QGroupBox* frame = newGroup(parent, QStringLiteral("Allergies"), "fraAllergies");
    QGridLayout* grid = gridOf(frame);
    // Each slot s gets code txtAllergy[s], search slot 10 + s and description s + 5. For slot 4:
    // code 4, search 14, description 9, captioned "5.".
    for (int slot = 0; slot < 5; ++slot) {
        addField(grid, slot, 0, caption(frame, QStringLiteral("%1.").arg(slot + 1)),
                 codeField(frame, txtAllergy, slot, 10 + slot, slot + 5));
        txtAllergy[slot + 5].setEnabled(false);
    }
    grid->setColumnStretch(1, 1);
    return frame;
}

QGroupBox* frmAdmitPatientLayout::buildHowFindUs(QWidget* parent)
{
    QGroupBox* frame = newGroup(parent, QStringLiteral("How did the patient  find us?"), "fraHowFindUs");
    QGridLayout* grid = gridOf(frame);
    // One column, so the four sources stack vertically.
    grid->addLayout(addOptions(optHowFindUs, frame,
                               {QStringLiteral("Vozudi zad Uzedurez Ozovovo Website"),
                                QStringLiteral("Hospital Website"), QStringLiteral("Phone Calls"),
                                QStringLiteral("Others")},
                               1),
                    0, 0);
    // What "Others" means, in the clerk's words, under the choices.
    txtHowFindUsOthers = named(newBox(frame), "txtHowFindUsOthers");
    // Disabled at start, like the other boxes that open later.
    txtHowFindUsOthers->setEnabled(false);
    grid->addWidget(txtHowFindUsOthers, 1, 0);
    // The stored-code note sits under the "Others" box in row 2.
    lblHowFindUsOnFile = newStoredCodeNote(frame, "lblHowFindUsOnFile");
    grid->addWidget(lblHowFindUsOnFile, 2, 0);
    return frame;
}

QGroupBox* frmAdmitPatientLayout::buildDiet(QWidget* parent)
{
    QGroupBox* frame = newGroup(parent, QStringLiteral("Diet"), "fraDiet");
    QGridLayout* grid = gridOf(frame);
    // The diet search button is a named member of its own, not a slot of cmdSearch.
    txtDietID = named(newCodeBox(frame), "txtDietID");
    cmdSearcher = named(newButton(frame, QStringLiteral("...")), "cmdSearcher");
    cmdSearcher->setFixedWidth(28);
    txtDiet = named(newBox(frame), "txtDiet");
    grid->addLayout(controlRow({txtDietID, cmdSearcher, txtDiet}), 0, 0);
    grid->addWidget(caption(frame, QStringLiteral("Remarks:")), 1, 0);
    // Several lines, as the clinical notes: Enter starts a new line (the key preview is off in
    // it), Tab moves on.
    txtDietRemarks = named(newNotes(frame), "txtDietRemarks");
    grid->addWidget(txtDietRemarks, 2, 0);
    return frame;
}

// ---- Other Information (seafarers) ----

QWidget* frmAdmitPatientLayout::buildOtherInformationPage()
{
    auto* page = new QWidget(tabAdmission);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* member = new QVBoxLayout;
    // The ID panel's two boxes start disabled.
    QFrame* identity = named(newPanel(page), "fraSelvanID");
    QGridLayout* ids = gridOf(identity);
    // Opened by the member's class when the patient is loaded.
    txtSelvanID = named(newBox(identity), "txtSelvanID");
    txtSelvanID->setEnabled(false);
    addField(ids, 0, 0, caption(identity, QStringLiteral("Selvan ID. No.")), txtSelvanID);
    txtFileNo = named(newBox(identity), "txtFileNo");
    txtFileNo->setEnabled(false);
    addField(ids, 1, 0, caption(identity, QStringLiteral("File No.")), txtFileNo);
    member->addWidget(identity);

    // Frame34 slot 0 holds the current vessel's name, in txtSeamansInfo slot 5.
    QFrame* vessel = &Frame34.add(0, newPanel(page));
    QGridLayout* current = gridOf(vessel);
    // txtSeamansInfo slots: 0 rating, 1 passport, 2 SIRB, 3 type of ship, 4 department typed by
    // hand, 5 vessel name.
    addField(current, 0, 0, caption(vessel, QStringLiteral("Vessel Name:")), &txtSeamansInfo.add(5, newBox(vessel)));
    member->addWidget(vessel);

    member->addWidget(buildSeamanInformation(page));

    QGroupBox* phClass = newGroup(page, QStringLiteral("PhicHealth Class "), "fraPHClass");
    QGridLayout* phGrid = gridOf(phClass);
    // The class look-up uses search slot 23.
    phGrid->addLayout(codeField(phClass, txtPHClass, 0, 23, 1), 0, 0);
    member->addWidget(phClass);

    QGroupBox* unionMember = newOptionGroup(page, QStringLiteral("Union Member"), "fraUnion", optUnion,
                                       {QStringLiteral("Yes"), QStringLiteral("No")}, 2, lblUnionOnFile, "lblUnionOnFile");
    // "No" is checked by default, so the union group always has a choice.
    optUnion[1].setChecked(true);
    member->addWidget(unionMember);
    member->addStretch();
    // The member column gets 2 parts of the width and the dependents tabs 5.
    layout->addLayout(member, 2);

    // Must exist before its two pages are built, because they are created with it as their parent.
    SeaFarerTab = named(new QTabWidget(page), "SeaFarerTab");
    SeaFarerTab->addTab(buildMemberDependentsPage(), QStringLiteral("Member Dependents"));
    SeaFarerTab->addTab(buildEmployeeDependentsPage(), QStringLiteral("Employee Dependents"));
    layout->addWidget(SeaFarerTab, 5);
    return page;
}

QGroupBox* frmAdmitPatientLayout::buildSeamanInformation(QWidget* parent)
{
    QGroupBox* frame = newGroup(parent, QStringLiteral("Seaman's Information"), "fraSeamanInformation");
    QGridLayout* grid = gridOf(frame);
    // The vessel look-up uses search slot 22.
    addField(grid, 0, 0, caption(frame, QStringLiteral("Vessel")), codeField(frame, txtVessel, 0, 22, 1));
    addField(grid, 1, 0, caption(frame, QStringLiteral("Rating")), &txtSeamansInfo.add(0, newBox(frame)));
    addField(grid, 2, 0, caption(frame, QStringLiteral("Passport No.")), &txtSeamansInfo.add(1, newBox(frame)));
    addField(grid, 3, 0, caption(frame, QStringLiteral("SIRB:")), &txtSeamansInfo.add(2, newBox(frame)));
    // Names to choose from; their codes run beside them, out of sight.
    auto namesAndCodes = [frame](ControlArray<QComboBox>& list) {
        QComboBox& names = list.add(0, newCombo(frame));
        QComboBox& codes = list.add(1, newCombo(frame));
        codes.hide();
        return controlRow({&names, &codes});
    };
    addField(grid, 4, 0, caption(frame, QStringLiteral("Department :")), namesAndCodes(cboDepartment));
    // A department the list lacks is typed below it.
    grid->addWidget(&txtSeamansInfo.add(4, newBox(frame)), 5, 1);
    addField(grid, 6, 0, caption(frame, QStringLiteral("Trade are :")), namesAndCodes(cboTrade));
    addField(grid, 7, 0, caption(frame, QStringLiteral("Type of Ship :")), &txtSeamansInfo.add(3, newBox(frame)));
    grid->setColumnStretch(1, 1);
    return frame;
}

QWidget* frmAdmitPatientLayout::buildMemberDependentsPage()
{
    auto* page = new QWidget(SeaFarerTab);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* dates = new QHBoxLayout;
    // Both dates use the masked date box, so either can be left blank.
    txtEmbarked = named(newDateBox(page), "txtEmbarked");
    txtDisEmbarked = named(newDateBox(page), "txtDisEmbarked");
    Label29 = named(caption(page, QStringLiteral("Disembarked Date")), "Label29");
    txtActionSlip = named(newBox(page), "txtActionSlip");
    // Label28 slot 0 keeps the Embarked Date caption.
    dates->addWidget(&Label28.add(0, caption(page, QStringLiteral("Embarked Date"))));
    dates->addWidget(txtEmbarked);
    dates->addSpacing(12);
    dates->addWidget(Label29);
    dates->addWidget(txtDisEmbarked);
    dates->addSpacing(12);
    dates->addWidget(caption(page, QStringLiteral("Action Slip :")));
    dates->addWidget(txtActionSlip, 1);
    layout->addLayout(dates);

    QGroupBox* vessels = newGroup(page, QStringLiteral("MEMBERS'  INFORMATION"), "fraMembersInformation");
    auto* vesselRow = new QHBoxLayout(vessels);
    // Three fixed rows; the read-only, row-select settings come from newGrid.
    grdVessels = named(newGrid(vessels, 3,
                               {QStringLiteral("Code"), QStringLiteral("Vessel Name"), QStringLiteral("Manning Agent"),
                                QStringLiteral("Position"), QStringLiteral("From"), QStringLiteral("To")}),
                       "grdVessels");
    // The height is the header plus exactly three rows plus 4 pixels, so all rows show without a
    // scroll bar. With 19-pixel rows that is the header + 57 + 4.
    grdVessels->setFixedHeight(grdVessels->horizontalHeader()->sizeHint().height()
                               + 3 * grdVessels->verticalHeader()->defaultSectionSize() + 4);
    vesselRow->addWidget(grdVessels, 1);
    auto* vesselButtons = new QVBoxLayout;
    cmdAddVessel = named(newButton(vessels, QStringLiteral("Add &Vessel")), "cmdAddVessel");
    cmdEditVessel = named(newButton(vessels, QStringLiteral("E&dit Vessel")), "cmdEditVessel");
    vesselButtons->addWidget(cmdAddVessel);
    vesselButtons->addWidget(cmdEditVessel);
    vesselButtons->addStretch();
    vesselRow->addLayout(vesselButtons);
    layout->addWidget(vessels);

    QGroupBox* dependents = newGroup(page, QStringLiteral("MEMBER'S DEPENDENTS"), "fraMemberDependents");
    auto* dependentRow = new QHBoxLayout(dependents);
    // grdDependents slot 0 is the member's grid with 19 rows; slot 1, on the next page, has 9.
    dependentRow->addWidget(&grdDependents.add(0, newGrid(dependents, 19, dependentTitles())), 1);
    auto* dependentButtons = new QVBoxLayout;
    cmdAddDependent = named(newButton(dependents, QStringLiteral("&Add Dependent")), "cmdAddDependent");
    cmdEditDependent = named(newButton(dependents, QStringLiteral("&Edit Dependent")), "cmdEditDependent");
    dependentButtons->addWidget(cmdAddDependent);
    dependentButtons->addWidget(cmdEditDependent);
    dependentButtons->addStretch();
    dependentRow->addLayout(dependentButtons);
    layout->addWidget(dependents, 1);
    return page;
}

QWidget* frmAdmitPatientLayout::buildEmployeeDependentsPage()
{
    auto* page = new QWidget(SeaFarerTab);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* office = new QHBoxLayout;
    office->addWidget(caption(page, QStringLiteral("SELVAN OFFICE")));
    // The office look-up uses search slot 25 and takes the rest of the row.
    office->addLayout(codeField(page, txtOffice, 0, 25, 1), 1);
    layout->addLayout(office);

    QGroupBox* status = newGroup(page, QStringLiteral("Status"), "fraStatus");
    QGridLayout* grid = gridOf(status);
    grid->addLayout(addOptions(optStatus, status, {QStringLiteral("ACTIVE"), QStringLiteral("INACTIVE")}, 2), 0, 0);
    // ACTIVE is checked by default.
    optStatus[0].setChecked(true);
    lblStatusOnFile = newStoredCodeNote(status, "lblStatusOnFile");
    grid->addWidget(lblStatusOnFile, 1, 0);
    txtEmpRemarks = named(newBox(status), "txtEmpRemarks");
    // The remarks caption goes to column 1 and its box to column 2, which is the stretching
    // column.
    addField(grid, 0, 1, caption(status, QStringLiteral("Remarks")), txtEmpRemarks);
    grid->setColumnStretch(2, 1);
    layout->addWidget(status);

    QGroupBox* dependents = newGroup(page, QStringLiteral("EMPLOYEE'S DEPENDENT"), "fraEmployeeDependents");
    (new QVBoxLayout(dependents))->addWidget(&grdDependents.add(1, newGrid(dependents, 9, dependentTitles())));
    layout->addWidget(dependents, 1);
    return page;
}

// ---- Documents ----

QWidget* frmAdmitPatientLayout::buildDocumentsPage()
{
    auto* page = new QWidget(tabAdmission);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);

    // Scaled contents stretch any picture to the fixed 300 by 360 frame without keeping its aspect
    // ratio.
    PicFile = named(new QLabel(page), "PicFile");
    PicFile->setFrameShape(QFrame::StyledPanel);
    PicFile->setFixedSize(300, 360);
    PicFile->setAlignment(Qt::AlignCenter);
    PicFile->setScaledContents(true);
    layout->addWidget(PicFile, 0, Qt::AlignTop);

    auto* buttons = new QVBoxLayout;
    // Icon-only buttons drawn from the current style's standard open and trash icons.
    cmdOpenFile = named(newButton(page, QString()), "cmdOpenFile");
    cmdOpenFile->setIcon(page->style()->standardIcon(QStyle::SP_DialogOpenButton));
    cmdDeleteImage = named(newButton(page, QString()), "cmdDeleteImage");
    cmdDeleteImage->setIcon(page->style()->standardIcon(QStyle::SP_TrashIcon));
    // Both buttons share a 24-pixel icon and a 40 by 36 size, stacked under each other.
    for (QPushButton* button : {cmdOpenFile, cmdDeleteImage}) {
        button->setIconSize(QSize(24, 24));
        button->setFixedSize(40, 36);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    // The trailing stretch keeps the picture and buttons at the left of the page.
    layout->addStretch();
    return page;
}
