// Order form page 2: "&Print Order Form" and the order file.

#include "ordering/maker_contact.h"
#include "ordering/order2.h"
#include "ordering/order_file.h"
#include "ordering/place_order.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/intrinsic_controls.h"
#include "platform/message_box.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/program_start.h"
#include "shell/shared_module.h"

#include <QDir>

namespace ordering {

namespace {

// This shared message is used whenever a required starred entry is blank.
const QString kIncomplete = QStringLiteral(
    "You have not completely filled out the form.  Please review the order form and ensure that all the starred "
    "(*) information has been completed.");
const QString kNoEMail = QStringLiteral(
    "You have elected to ship via Email but have not provided an Email address.  Please change the shipping "
    "method or provide a valid Email address.");
const QString kNoHolder = QStringLiteral(
    "You have not provided the Name of the Credit Card Holder.  Please return to the order form and fill out the "
    "necessary information.");
const QString kNoNumber = QStringLiteral(
    "You have not provided the Credit Card number.  Please return to the order form and fill out the necessary "
    "information.");
const QString kNoExpiration = QStringLiteral(
    "You have not provided the Credit Card expiration date.  Please return to the order form and fill out the "
    "necessary information.");

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Leading and trailing blanks removed (blanks only).
QString trimBlanks(const QString& s) {
    // Only the space character is removed; tabs and other white space stay, unlike
    // QString::trimmed. For example, "  KNOB " gives "KNOB".
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == QLatin1Char(' ')) ++b;
    while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

QString nativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// The order file could not be made: say which file and why; the order stays as it is.
bool reportWriteFailure(const QString& file, const QString& reason) {
    kvs::msgBox(QStringLiteral("The order form could not be written to the file \"%1\".\n\n%2\n\n"
                               "Your order entries are kept; please try again.")
                    .arg(nativePath(file), reason),
                kvs::vbOKOnly | kvs::vbExclamation);
    // Always returns false, so callers can return this result directly from CreateOrderFile.
    return false;
}

}  // namespace

// Writes the heading lines, then tests each required entry just before the lines that depend on
// it. A missing entry shows its message and ends the file at that point, and closing still makes
// the cut-short text the order file. The values written come from shell::shared(), while the
// emptiness tests read page 1's text boxes.
bool Order2::CreateOrderFile() {
    auto& s = shell::shared();
    QString path;
    try {
        // localPath can throw, and the failure is then reported against the bare file name, since
        // there is no full path yet.
        path = kvs::localPath(QString::fromLatin1(kOrderFileName));
    } catch (const kvs::RuntimeError& e) {
        // Uses the error's detail, falling back to its text when the detail is empty.
        return reportWriteFailure(QString::fromLatin1(kOrderFileName), e.detail().isEmpty() ? e.text() : e.detail());
    }
    OrderFile file(path);

    // The file keeps only its first error, so the report gives the earliest cause.
    auto reportFileError = [&] { return reportWriteFailure(file.path(), file.error()); };
    if (!file.open()) return reportFileError();

    // A failed test: its message, then the file closed holding what was written.
    auto stop = [&](const QString& message) {
        // When the file has already failed, the test message is skipped and only the write-failure
        // report follows.
        if (!file.failed()) kvs::msgBox(message, kvs::vbOKOnly);
        // A successful close returns true even though the order was cut short.
        return file.close() ? true : reportFileError();
    };
    auto line = [&](const QString& text) { file.writeLine(text); };
    // Reads a named text box on page 1 through the form registry.
    auto page1 = [](const char* box) { return kvs::form<PlaceOrder>().textBox(QString::fromLatin1(box)).text(); };

    line(QStringLiteral("Print this form and fax or mail to:"));
    line(blanks(36) + QLatin1String(maker::Name));
    line(blanks(36) + QLatin1String(maker::PostalBox));
    line(blanks(36) + QLatin1String(maker::CityLine));
    line(blanks(36) + QStringLiteral("Voice:  ") + QLatin1String(maker::Voice));
    line(blanks(38) + QStringLiteral("Fax:  ") + QLatin1String(maker::Fax));
    line(QString());
    line(QString());
    if (s.OrderFirstName.isEmpty() || s.OrderLastName.isEmpty()) return stop(kIncomplete);

    line(QStringLiteral("Name:  ") + s.OrderFirstName + QLatin1Char(' ') + s.OrderLastName);
    line(QStringLiteral("Company:  ") + s.OrderCompany);
    line(QString());
    // The first read of page 1 loads it; it stays out of sight behind this page.
    const QString phone = page1("Text10");
    if (kvs::form<PlaceOrder>().isVisible()) kvs::form<PlaceOrder>().hide();
    if (phone.isEmpty()) return stop(kIncomplete);

    line(QStringLiteral("Phone:  ") + s.OrderPhone);
    if (!page1("Text11").isEmpty()) line(QStringLiteral("Fax:  ") + s.OrderFax);
    line(QString());
    const QString address = page1("Text4");
    if (address.isEmpty()) return stop(kIncomplete);

    line(address);
    const QString city = page1("Text5"), state = page1("Text6"), postal = page1("Text7"), country = page1("Text8");
    if (city.isEmpty() || state.isEmpty() || postal.isEmpty() || country.isEmpty()) return stop(kIncomplete);

    line(s.OrderCity + QStringLiteral(", ") + s.OrderState + QStringLiteral("  ") + s.OrderPostalCode +
         QStringLiteral("  ") + s.OrderCountry);
    // With email shipping (method 0), an empty email box ends the file with its own message.
    if (s.ShipMethod == 0 && page1("Text9").isEmpty()) return stop(kNoEMail);

    line(QString());
    line(QStringLiteral("EMail:  ") + s.OrderEMail);
    line(QString());
    switch (s.ShipMethod) {
    case 0: line(QStringLiteral("Ship Via Email:  ") + s.OrderEMail); break;
    case 1: line(QStringLiteral("Ship PRIORITY MAIL")); break;
    case 2: line(QStringLiteral("Ship EXPRESS MAIL")); break;
    default: break;
    }
    line(QString());

    // PayStyle 0 means card payment; any other value writes the check line instead.
    if (s.PayStyle != 0) {
        line(blanks(25) + QStringLiteral("Paid by check."));
    } else {
        const char* cards[] = {"MASTERCARD", "VISA", "AMERICAN EXPRESS"};
        // An out-of-range CardType writes no card name, but the holder, number and expiration are
        // still tested.
        if (s.CardType >= 0 && s.CardType <= 2) line(blanks(20) + QLatin1String(cards[s.CardType]));
        if (page1("Text12").isEmpty()) return stop(kNoHolder);
        line(blanks(8) + QStringLiteral("Card Holder:  ") + s.CardHolder);
        if (page1("Text14").isEmpty()) return stop(kNoNumber);
        line(blanks(8) + QStringLiteral("Card Number:  ") + s.CardNumber);
        if (page1("Text13").isEmpty()) return stop(kNoExpiration);
        line(blanks(4) + QStringLiteral("Card Expiration:  ") + s.CardExpiration);
    }
    line(QString());
    line(QString());

    // Only rows with a positive quantity are listed. The bundle rows get short codes because their
    // labels hold long names; other rows use the code label with blanks trimmed. For example, 2
    // copies in row 3 give KNOB, two tabs, 2, a tab, then the row-total caption.
    for (int i = 0; i <= 17; ++i) {
        if (s.Quantity(i) <= 0) continue;
        const QString code = i == 12   ? QStringLiteral("QRL")
                             : i == 16 ? QStringLiteral("SKL")
                                       : trimBlanks(label(QStringLiteral("Label9"), i).caption());
        line(code + QStringLiteral("\t\t") + kvs::numberText(static_cast<double>(s.Quantity(i))) +
             QLatin1Char('\t') + label(QStringLiteral("Label7"), i).caption());
    }
    line(QString());

    double total = 0;
    // The total is read back from its caption and reformatted; a caption that cannot be read
    // prints as zero.
    if (!kvs::tryWholeTextNumber(label(QStringLiteral("Total")).caption(), &total)) total = 0;
    line(QStringLiteral("\t\t\t") + QStringLiteral("Total:  ") +
         kvs::formatNumber(total, QStringLiteral("$###,###,##0.00")));
    line(QString());
    line(QString());
    line(QStringLiteral("Out of curiosity, where did you come across this software?"));
    line(QStringLiteral("Korvane Software FTP site"));
    line(QString());
    // Only here does a complete order reach the file. A false result means the file could not be
    // made, and the user has already been told.
    return file.close() ? true : reportFileError();
}

// Shows the file in a text editor only when it was written; page 1 is unloaded in either case.
void Order2::Command1_Click() {
    if (CreateOrderFile()) {
        try {
            kvs::startProgram(QStringLiteral("NotePad.exe c:\\KVSOrder.txt"), 1);
        } catch (const kvs::RuntimeError& e) {
            // If the editor cannot be started, the message tells the user where the saved order
            // file is.
            kvs::msgBox(QStringLiteral("Notepad could not be started to show the order form.\n\n%1\n\n"
                                       "The order form was saved as \"%2\"; open it with any text editor to print it.")
                            .arg(e.detail().isEmpty() ? e.text() : e.detail(),
                                 nativePath(kvs::localPath(QString::fromLatin1(kOrderFileName)))),
                        kvs::vbOKOnly | kvs::vbExclamation);
        }
    }
    kvs::form<PlaceOrder>().unload();
}

}  // namespace ordering
