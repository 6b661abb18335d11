#pragma once
// The property pages dialog, built from an instrument's property table.

#include <functional>

class QDialog;

namespace kvs {

class Instrument;

// Opens the dialog modally: one tab per page, OK, Cancel and Apply.
void showPropertyPagesDialog(Instrument& instrument);
// Builds the dialog without opening it (tests and screenshots).
QDialog* createPropertyPagesDialog(Instrument& instrument);

// Where the pages open: the modal dialog, or `opener` while one is set.
void setPropertyPagesOpener(std::function<void(Instrument&)> opener);

}  // namespace kvs
