#pragma once

class QString;

// A one-line box never holds a line break. Qt's QLineEdit keeps one that is pasted, dropped or
// written into it by the program; the box then shows a blank where the text goes on, and the
// break is stored with the record. Once installed, every one-line box of the application turns
// each line break (CR LF, CR or LF) into one blank, from its first showing on: what it holds
// then, and all that is typed, pasted, dropped or written into it later. A box with a validator
// or an input mask of its own is left to it (neither lets a line break in), and so are the
// boxes inside date, time and number pickers.
namespace OneLineBoxes {

// Installs the rule for the running application; the program calls it once at its start.
// Calling it again changes nothing.
void install();

// The text with each line break as one blank.
QString folded(const QString& text);

} // namespace OneLineBoxes
