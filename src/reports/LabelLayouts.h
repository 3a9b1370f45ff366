#pragma once

#include <QString>

#include <memory>

class QImage;
class Report;

// The label layouts built into the program: the data sheet, the patient card, the name tag and
// the wristband. They are part of the program, never looked up in a site's folders; each draws
// the barcode of the row it prints.
enum class LabelLayout {
    DataSheet,   // DataSheetDesigner: this session's row of the data sheet; values address, hospital name
    Card,        // CardDesigner: ID-1 card; values search key, search type
    NameTag,     // the name tag; values search key, search type
    WristBand,   // WristBandDesigner; values search key, search type
};

// A fresh report of the layout, not yet given its values.
std::unique_ptr<Report> BuiltInLayout(LabelLayout layout);

// The hospital's logo: the site folder's "logo.png" when the site has one, else the one that
// ships with the program; a null picture when neither can be read.
QImage HospitalLogo();
