#pragma once

#include <QString>

// What a message a window showed tells of the clerk's action. A refusal is one the windows are
// built to give (another station holds the admission, the room is full, the patient cannot go
// yet); an error is a failure of the database or of the program that reached the clerk.
enum class Said { Success, Refusal, Error, Question, Note };

const char* saidName(Said said);

// The kind of a box by its text and its buttons (the message box's style). A box that carries
// what the database said of a failed statement is an error whatever else it says, even when
// its own words are a refusal's.
Said classifyMessage(const QString& text, int buttons);
