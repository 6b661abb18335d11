// "&Print Order Form": the order file byte for byte, its tests, its
// permissions, failures to write it, and Notepad.
#include "order_test_support.h"

#include "ordering/maker_contact.h"
#include "platform/errors.h"
#include "platform/file_kind.h"
#include "platform/message_box.h"
#include "platform/program_start.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

#include <ostream>

namespace ordering::testing {
namespace {

using shell::shared;

// Tests the order form's print path from end to end. Page 1 is filled, page 2 gets quantities and
// options, and the print button writes the order file, which is compared byte for byte with
// fullOrder's lines, each ended by CRLF. When an entry check fails, the file stops at that check,
// one message is shown, and the notepad still starts. When the write itself fails, the message
// gives the reason and no program starts. OrderFileTest adds the steps of this path to OrderTest,
// which supplies the recorded messages, program starts, fatal errors, the drive-C folder and the
// order file path.
const QString kMsgIncomplete = QStringLiteral(
    "You have not completely filled out the form.  Please review the order form and ensure that all the starred "
    "(*) information has been completed.");
const QString kMsgEMail = QStringLiteral(
    "You have elected to ship via Email but have not provided an Email address.  Please change the shipping "
    "method or provide a valid Email address.");
const QString kMsgHolder = QStringLiteral(
    "You have not provided the Name of the Credit Card Holder.  Please return to the order form and fill out the "
    "necessary information.");
const QString kMsgNumber = QStringLiteral(
    "You have not provided the Credit Card number.  Please return to the order form and fill out the necessary "
    "information.");
const QString kMsgExpiration = QStringLiteral(
    "You have not provided the Credit Card expiration date.  Please return to the order form and fill out the "
    "necessary information.");

// A run of n spaces, used to indent lines as the order file does.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Every line, the last included, ends in CRLF, so n lines give n CRLF pairs, and an empty list
// gives an empty array.
QByteArray joined(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += l.toUtf8() + "\r\n";
    return out;
}

// The lines of the order with every entry filled by fillAll(), one row of 51
// DIALVANE, shipping by e-mail.
QStringList fullOrder() {
    // There are 35 lines, and the tests below edit them by index. Index 8 is the name, 9 the
    // company, 12 the fax, 17 the e-mail, 19 the shipping, 21 to 24 the card, 27 the product row
    // and 29 the total.
    return {
        QStringLiteral("Print this form and fax or mail to:"),
        blanks(36) + QLatin1String(maker::Name),
        blanks(36) + QLatin1String(maker::PostalBox),
        blanks(36) + QLatin1String(maker::CityLine),
        blanks(36) + QStringLiteral("Voice:  ") + QLatin1String(maker::Voice),
        blanks(38) + QStringLiteral("Fax:  ") + QLatin1String(maker::Fax),
        QString(),
        QString(),
        QStringLiteral("Name:  Ann Lee"),
        QStringLiteral("Company:  Acme Widgets"),
        QString(),
        QStringLiteral("Phone:  555-0100"),
        QStringLiteral("Fax:  555-0101"),
        QString(),
        QStringLiteral("1 Main St"),
        QStringLiteral("Springfield, IL  62701  USA"),
        QString(),
        QStringLiteral("EMail:  ann@example.com"),
        QString(),
        QStringLiteral("Ship Via Email:  ann@example.com"),
        QString(),
        blanks(20) + QStringLiteral("MASTERCARD"),
        blanks(8) + QStringLiteral("Card Holder:  Ann Lee"),
        blanks(8) + QStringLiteral("Card Number:  5500 0000 0000 0004"),
        blanks(4) + QStringLiteral("Card Expiration:  12/29"),
        QString(),
        QString(),
        QStringLiteral("DIALVANE\t\t51\t1380.18"),
        QString(),
        QStringLiteral("\t\t\tTotal:  $1,380.18"),
        QString(),
        QString(),
        QStringLiteral("Out of curiosity, where did you come across this software?"),
        QStringLiteral("Korvane Software FTP site"),
        QString(),
    };
}

class OrderFileTest : public OrderTest {
public:
    // Every entry of page 1 typed in (the holder box fills itself).
    void fillAll() {
        openPage1();
        // Text12, the card holder box, is not typed, because it fills itself from the two names.
        const std::pair<const char*, const char*> entries[] = {
            {"Text1", "Ann"}, {"Text2", "Lee"}, {"Text3", "Acme Widgets"}, {"Text4", "1 Main St"},
            {"Text5", "Springfield"}, {"Text6", "IL"}, {"Text7", "62701"}, {"Text8", "USA"},
            {"Text9", "ann@example.com"}, {"Text10", "555-0100"}, {"Text11", "555-0101"},
            {"Text14", "5500 0000 0000 0004"}, {"Text13", "12/29"}};
        for (const auto& [box, text] : entries) box1(box).setText(QString::fromLatin1(text));
    }
    // Command1 on page 1 moves to page 2; Command1 on page 2 prints.
    void toPage2() { page1().button(QStringLiteral("Command1")).click(); }
    void print() { page2().button(QStringLiteral("Command1")).click(); }
    // The whole road: fill page 1, change it, go on, order 51 DIALVANE, print.
    void order(const std::function<void()>& changePage1 = {}, const std::function<void()>& changePage2 = {}) {
        fillAll();
        if (changePage1) changePage1();
        toPage2();
        quantityBox(1).setText(QStringLiteral("51"));
        if (changePage2) changePage2();
        print();
    }
    void expectNotepadStarted() {
        ASSERT_EQ(starts.size(), 1u);
        // The notepad must start exactly once, with the order file as its only argument.
        EXPECT_EQ(starts[0].arguments, QStringList{orderFilePath()});
        EXPECT_TRUE(starts[0].program.endsWith(QStringLiteral("kvs-notepad"))) << starts[0].program.toStdString();
    }
    void expectOnlyMessage(const QString& text) {
        ASSERT_EQ(messages().size(), 1u);
        // Exactly one message, which must be the given text with an OK button only.
        EXPECT_EQ(messages()[0].prompt, text);
        EXPECT_EQ(messages()[0].style, kvs::vbOKOnly);
    }
};

TEST_F(OrderFileTest, AllEntriesFilledWritesEveryLine) {
    order();
    const QByteArray bytes = orderFileBytes();
    EXPECT_EQ(bytes, joined(fullOrder()));
    // 35 CRLF pairs, one for each line of fullOrder.
    EXPECT_EQ(bytes.count("\r\n"), 35);
    EXPECT_TRUE(bytes.endsWith("FTP site\r\n\r\n"));
    EXPECT_TRUE(messages().empty());
    expectNotepadStarted();
    // After printing, page 1 is unloaded, page 2 stays loaded, and the shared page number is 2.
    EXPECT_FALSE(page1().isLoaded());
    EXPECT_TRUE(page2().isLoaded());
    EXPECT_EQ(shared().OrderPage, 2);
}

// linesKept counts the leading lines of fullOrder that the cut file holds, and message points at
// the single message expected.
struct CutCase {
    const char* name;
    std::function<void(OrderFileTest&)> change;
    int linesKept;
    const QString* message;
};

// Makes gtest print a parameter as its case name.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class OrderFileCut : public OrderFileTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(OrderFileCut, FileStopsAtTheFailedTest) {
    const CutCase& c = GetParam();
    // Runs the case's change as the page-1 hook, so each case empties one entry after fillAll.
    order([&] { c.change(*this); });
    EXPECT_EQ(orderFileBytes(), joined(fullOrder().mid(0, c.linesKept)));
    expectOnlyMessage(*c.message);
    expectNotepadStarted();  // Notepad opens the cut file anyway
    EXPECT_FALSE(page1().isLoaded());
}

void clearBox(OrderFileTest& t, const char* box) { t.box1(box).setText(QString()); }

// Each case cuts the file just before the line its check guards. The names cut at 8, before the
// name line; the phone at 11; the address at 14; city, state, postal code and country at 15; the
// e-mail at 16. The holder, number and expiration cut at 22, 23 and 24.
INSTANTIATE_TEST_SUITE_P(Tests, OrderFileCut, ::testing::Values(
    CutCase{"FirstName", [](OrderFileTest& t) { clearBox(t, "Text1"); }, 8, &kMsgIncomplete},
    CutCase{"LastName", [](OrderFileTest& t) { clearBox(t, "Text2"); }, 8, &kMsgIncomplete},
    CutCase{"Phone", [](OrderFileTest& t) { clearBox(t, "Text10"); }, 11, &kMsgIncomplete},
    CutCase{"Address", [](OrderFileTest& t) { clearBox(t, "Text4"); }, 14, &kMsgIncomplete},
    CutCase{"City", [](OrderFileTest& t) { clearBox(t, "Text5"); }, 15, &kMsgIncomplete},
    CutCase{"State", [](OrderFileTest& t) { clearBox(t, "Text6"); }, 15, &kMsgIncomplete},
    CutCase{"PostalCode", [](OrderFileTest& t) { clearBox(t, "Text7"); }, 15, &kMsgIncomplete},
    CutCase{"Country", [](OrderFileTest& t) { clearBox(t, "Text8"); }, 15, &kMsgIncomplete},
    CutCase{"EMailWithEMailShipping", [](OrderFileTest& t) { clearBox(t, "Text9"); }, 16, &kMsgEMail},
    CutCase{"CardHolder",
            [](OrderFileTest& t) {
                QTest::mouseClick(t.box1("Text12").widget(), Qt::LeftButton);
                clearBox(t, "Text12");
            },
            22, &kMsgHolder},
    CutCase{"CardNumber", [](OrderFileTest& t) { clearBox(t, "Text14"); }, 23, &kMsgNumber},
    CutCase{"CardExpiration", [](OrderFileTest& t) { clearBox(t, "Text13"); }, 24, &kMsgExpiration}),
    [](const ::testing::TestParamInfo<CutCase>& i) { return std::string(i.param.name); });

TEST_F(OrderFileTest, EmptyNameLeavesPage1Unloaded) {
    fillAll();
    box1("Text1").setText(QString());
    toPage2();
    print();
    EXPECT_FALSE(page1().isLoaded());
    // The same cut as the FirstName case, reached without the order helper: 8 lines, and page 1
    // still unloaded.
    EXPECT_EQ(orderFileBytes(), joined(fullOrder().mid(0, 8)));
}

TEST_F(OrderFileTest, EmptyEMailWithPriorityMail) {
    order([&] { box1("Text9").setText(QString()); },
          [&] { page2().option(QStringLiteral("Option1"), 1).setValue(true); });
    QStringList expected = fullOrder();
    // The e-mail line stays, with an empty value after its label.
    expected[17] = QStringLiteral("EMail:  ");
    expected[19] = QStringLiteral("Ship PRIORITY MAIL");
    expected[29] = QStringLiteral("\t\t\tTotal:  $1,385.18");
    EXPECT_EQ(orderFileBytes(), joined(expected));
    EXPECT_TRUE(messages().empty());
}

TEST_F(OrderFileTest, ExpressMailWithTheExampleRows) {
    order({}, [&] {
        // Row 12 is QRL at 2 for 583.45, and Option1 index 2 selects express mail. 1380.18 +
        // 583.45 = 1963.63, so the total of 1986.13 includes 22.50 more.
        quantityBox(12).setText(QStringLiteral("2"));
        page2().option(QStringLiteral("Option1"), 2).setValue(true);
    });
    QStringList expected = fullOrder();
    expected[19] = QStringLiteral("Ship EXPRESS MAIL");
    // Inserting the QRL row moves the total from index 29 to 30.
    expected.insert(28, QStringLiteral("QRL\t\t2\t583.45"));
    expected[30] = QStringLiteral("\t\t\tTotal:  $1,986.13");
    EXPECT_EQ(orderFileBytes(), joined(expected));
}

TEST_F(OrderFileTest, CheckPaymentRunsNoCardTest) {
    order([&] {
        // Option2 index 1 selects payment by check, so the emptied card boxes are not checked.
        page1().option(QStringLiteral("Option2"), 1).setValue(true);
        for (const char* box : {"Text12", "Text13", "Text14"}) box1(box).setText(QString());
    });
    QStringList expected = fullOrder();
    // The card type and the three card lines, indices 21 to 24, give way to a single indented
    // line.
    expected.erase(expected.begin() + 21, expected.begin() + 25);
    expected.insert(21, blanks(25) + QStringLiteral("Paid by check."));
    EXPECT_EQ(orderFileBytes(), joined(expected));
    EXPECT_TRUE(messages().empty());
}

TEST_F(OrderFileTest, EmptyFaxWritesNoFaxLine) {
    order([&] { box1("Text11").setText(QString()); });
    QStringList expected = fullOrder();
    // An empty fax drops its whole line, while an empty company keeps its label.
    expected.removeAt(12);
    EXPECT_EQ(orderFileBytes(), joined(expected));
}

TEST_F(OrderFileTest, EmptyCompanyStillWritesItsLine) {
    order([&] { box1("Text3").setText(QString()); });
    QStringList expected = fullOrder();
    expected[9] = QStringLiteral("Company:  ");
    EXPECT_EQ(orderFileBytes(), joined(expected));
}

TEST_F(OrderFileTest, NoOrderedRowWritesNoProductLine) {
    order({}, [&] { quantityBox(1).setText(QStringLiteral("0")); });
    QStringList expected = fullOrder();
    // With no ordered row, the product line at 27 is dropped, the total moves up to 28, and
    // indices 25 to 27 are three empty lines.
    expected.removeAt(27);
    expected[28] = QStringLiteral("\t\t\tTotal:  $0.00");
    EXPECT_EQ(orderFileBytes(), joined(expected));
    EXPECT_EQ(expected.mid(25, 3), (QStringList{QString(), QString(), QString()}));
}

TEST_F(OrderFileTest, RowsInIndexOrderWithBundleCodes) {
    order({}, [&] {
        // Rows 16 and 17 are ordered after row 1 is cleared. The file lists them in index order
        // under their codes, and the total is 350.00 + 200.00 = 550.00.
        quantityBox(1).setText(QStringLiteral("0"));
        quantityBox(17).setText(QStringLiteral("1"));
        quantityBox(16).setText(QStringLiteral("1"));
    });
    QStringList expected = fullOrder();
    expected[27] = QStringLiteral("SKL\t\t1\t350.00");
    expected.insert(28, QStringLiteral("VANTREL\t\t1\t200.00"));
    expected[30] = QStringLiteral("\t\t\tTotal:  $550.00");
    EXPECT_EQ(orderFileBytes(), joined(expected));
}

TEST_F(OrderFileTest, StoredQuantityOneWithTheOlderRowTotal) {
    order({}, [&] {
        // 3 is typed and then 0.7. The file shows a stored quantity of 1 with a row total of
        // 140.04, and the grand total equals that row.
        quantityBox(1).setText(QStringLiteral("3"));
        quantityBox(1).setText(QStringLiteral("0.7"));
    });
    QStringList expected = fullOrder();
    expected[27] = QStringLiteral("DIALVANE\t\t1\t140.04");
    expected[29] = QStringLiteral("\t\t\tTotal:  $140.04");
    EXPECT_EQ(orderFileBytes(), joined(expected));
}

TEST_F(OrderFileTest, LargeCountIsWrittenAsTyped) {
    order({}, [&] { quantityBox(1).setText(QStringLiteral("40000")); });
    QStringList expected = fullOrder();
    expected[27] = QStringLiteral("DIALVANE\t\t40000\t600615.18");
    // The row total is written without a thousands separator and the grand total with one and a
    // dollar sign, each as its own expected text.
    expected[29] = QStringLiteral("\t\t\tTotal:  $600,615.20");
    EXPECT_EQ(orderFileBytes(), joined(expected));
}

TEST_F(OrderFileTest, AddressOnSeveralLines) {
    order([&] {
        // Return in the address box starts a second address line, which is written as its own line
        // after the first.
        auto& address = box1("Text4");
        address.setText(QString());
        QTest::keyClicks(address.widget(), QStringLiteral("1 Main St"));
        QTest::keyClick(address.widget(), Qt::Key_Return);
        QTest::keyClicks(address.widget(), QStringLiteral("Apt 4"));
    });
    QStringList expected = fullOrder();
    // The second address line lands at index 15 and pushes the city line down.
    expected.insert(15, QStringLiteral("Apt 4"));
    EXPECT_EQ(orderFileBytes(), joined(expected));
}

TEST_F(OrderFileTest, BlankOnlyEntriesPassAndAreWritten) {
    order([&] {
        // A single space counts as filled, so no check fails. The name line gets four spaces
        // before the last name: the label's two, the blank first name and the separator.
        box1("Text1").setText(QStringLiteral(" "));
        box1("Text10").setText(QStringLiteral(" "));
    });
    QStringList expected = fullOrder();
    expected[8] = QStringLiteral("Name:    Lee");
    expected[11] = QStringLiteral("Phone:   ");
    expected[22] = blanks(8) + QStringLiteral("Card Holder:    Lee");  // filled from the names
    EXPECT_EQ(orderFileBytes(), joined(expected));
    EXPECT_TRUE(messages().empty());
}

TEST_F(OrderFileTest, EveryTypedCharacterIsKept) {
    // Non-ASCII text must reach the file as UTF-8, the same encoding joined produces.
    order([&] { box1("Text3").setText(QStringLiteral("Müller & Søn — 東京")); });
    QStringList expected = fullOrder();
    expected[9] = QStringLiteral("Company:  Müller & Søn — 東京");
    EXPECT_EQ(orderFileBytes(), joined(expected));
}

// Returns the permission bits, including the set-id and sticky bits, or 0 when stat fails; no
// expected mode is 0.
mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

TEST_F(OrderFileTest, FileIsReadableAndWritableByItsOwnerOnly) {
    order();
    // 0600 means read and write for the owner and nothing for group or others.
    EXPECT_EQ(modeOf(orderFilePath()), mode_t(0600));
}

TEST_F(OrderFileTest, ExistingFileIsEmptiedAndTightened) {
    {
        QFile old(orderFilePath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(10000, 'x'));
        ASSERT_TRUE(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther));
    }
    order();
    EXPECT_EQ(orderFileBytes(), joined(fullOrder()));
    EXPECT_EQ(modeOf(orderFilePath()), mode_t(0600));
}

// The order data as a comparable snapshot.
QStringList snapshot() {
    // Lists the text entries, then the four numeric choices, then all 18 quantities, so two
    // snapshots compare every piece of shared order data.
    auto& s = shared();
    QStringList out{s.OrderFirstName, s.OrderLastName, s.OrderCompany, s.OrderAddress, s.OrderCity,
                    s.OrderState, s.OrderPostalCode, s.OrderCountry, s.OrderEMail, s.OrderPhone, s.OrderFax,
                    s.CardHolder, s.CardNumber, s.CardExpiration};
    out << QString::number(s.PayStyle) << QString::number(s.CardType) << QString::number(s.ShipMethod)
        << QString::number(s.OrderPage);
    for (int i = 0; i < 18; ++i) out << QString::number(s.Quantity(i));
    return out;
}

TEST_F(OrderFileTest, UnwritableFolderShowsWhyAndStartsNoNotepad) {
    fillAll();
    toPage2();
    quantityBox(1).setText(QStringLiteral("51"));
    // Drive c: below a plain file: no folder can be made there, not even by root.
    const QString blocker = QDir(driveC->path()).filePath(QStringLiteral("blocker"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // KVS_DRIVE_C is set only after page 2 is filled, so it is the print that meets the unusable
    // path.
    qputenv("KVS_DRIVE_C", QFile::encodeName(blocker + QStringLiteral("/drive_c")));
    // Taken before printing, so a failed write is shown to leave every shared order value
    // untouched.
    const QStringList before = snapshot();
    print();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].prompt.contains(QStringLiteral("KVSOrder.txt"))) << messages()[0].prompt.toStdString();
    EXPECT_TRUE(messages()[0].prompt.contains(QStringLiteral("could not be written")));
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(fatalErrors.empty());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(page2().isLoaded());
    // Page 2 stays loaded with its grand total unchanged.
    EXPECT_EQ(grandTotal(), QStringLiteral("$1,380.18"));
}

TEST_F(OrderFileTest, OrderFileNameTakenByAFolder) {
    ASSERT_TRUE(QDir(driveC->path()).mkdir(QStringLiteral("KVSOrder.txt")));
    order();
    ASSERT_EQ(messages().size(), 1u);
    // The message must name the full path with native separators.
    EXPECT_TRUE(messages()[0].prompt.contains(QDir::toNativeSeparators(orderFilePath())));
    EXPECT_TRUE(starts.empty());
    EXPECT_FALSE(page1().isLoaded());
}

TEST_F(OrderFileTest, FullDiskShowsWhyAndStartsNoNotepad) {
    if (!QFile::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    // The order file name links to /dev/full, where every write fails for lack of space.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), orderFilePath()));
    const mode_t devMode = modeOf(QStringLiteral("/dev/full"));
    order();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].prompt.contains(QStringLiteral("KVSOrder.txt")));
    EXPECT_TRUE(starts.empty());
    // The device's mode must be unchanged, so the tightening to 0600 must not follow the link onto
    // it.
    EXPECT_EQ(modeOf(QStringLiteral("/dev/full")), devMode);
    EXPECT_FALSE(page1().isLoaded());
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Files may grow to `bytes` only while it lives: a write beyond fails with EFBIG.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored, so that passing the limit makes a write fail with EFBIG instead of
    // ending the process. Only the soft limit is changed.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the saved limits and the previous SIGXFSZ handler.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit saved_{};
    void (*oldSignal_)(int) = nullptr;
};

const QByteArray kLastOrder = "Print this form and fax or mail to:\r\nthe last good order\r\n";

TEST_F(OrderFileTest, AFailedWriteKeepsTheLastOrderAndSaysWhy) {
    writeFile(orderFilePath(), kLastOrder);
    {
        // 200 bytes is less than the full order, so writing the new order fails part way through.
        const FileSizeLimit limit(200);
        order();
    }
    // The last good order survives unchanged, so the failed write never replaced it.
    EXPECT_EQ(orderFileBytes(), kLastOrder);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].prompt.contains(kvs::systemErrorText(EFBIG))) << messages()[0].prompt.toStdString();
    EXPECT_FALSE(messages()[0].prompt.contains(QStringLiteral("Unknown error")));
    EXPECT_TRUE(starts.empty());
    // No half-written file is left beside it.
    EXPECT_EQ(QDir(driveC->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KVSOrder.txt")});
    // With room again the next print writes the whole order.
    print();
    EXPECT_EQ(orderFileBytes(), joined(fullOrder()));
}

TEST_F(OrderFileTest, AReadOnlyOrderFileStaysAsItIs) {
    writeFile(orderFilePath(), kLastOrder);
    // Mode 0440 is read-only for owner and group, and the print must keep both that mode and the
    // contents.
    ASSERT_TRUE(QFile::setPermissions(orderFilePath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    order();
    EXPECT_EQ(orderFileBytes(), kLastOrder);
    EXPECT_EQ(modeOf(orderFilePath()), mode_t(0440));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].prompt.contains(QStringLiteral("read-only"))) << messages()[0].prompt.toStdString();
    EXPECT_TRUE(messages()[0].prompt.contains(QStringLiteral("cannot be written")));
    EXPECT_TRUE(starts.empty());
}

TEST_F(OrderFileTest, APipeByTheOrderFileNameIsRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(orderFilePath()).constData(), 0600), 0);
    order();  // would block for ever if it opened the pipe
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_TRUE(messages()[0].prompt.contains(QStringLiteral("is a pipe"))) << messages()[0].prompt.toStdString();
    EXPECT_TRUE(starts.empty());
}

TEST_F(OrderFileTest, AnOrderFileOpenElsewhereSeesEitherTheOldOrTheNewOrder) {
    writeFile(orderFilePath(), kLastOrder);
    QFile reader(orderFilePath());
    // The reader opens the old file before printing and reads it only afterwards.
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    order();
    // The old file was replaced, not rewritten in place.
    EXPECT_EQ(reader.readAll(), kLastOrder);
    EXPECT_EQ(orderFileBytes(), joined(fullOrder()));
    EXPECT_EQ(modeOf(orderFilePath()), mode_t(0600));
}

TEST_F(OrderFileTest, ALinkToTheOrderFileIsKeptAndItsFileRewritten) {
    // The order file name will be a link to a file in a subfolder.
    const QString real = QDir(driveC->path()).filePath(QStringLiteral("orders/latest.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(real).path()));
    writeFile(real, kLastOrder);
    ASSERT_TRUE(QFile::link(real, orderFilePath()));
    order();
    // The link itself survives, and the file it points to holds the new order.
    EXPECT_TRUE(QFileInfo(orderFilePath()).isSymLink());
    EXPECT_EQ(orderFileBytes(), joined(fullOrder()));
}

TEST_F(OrderFileTest, DriveCNamingAPlainFileSaysSo) {
    const QString blocker = QDir(driveC->path()).filePath(QStringLiteral("blocker"));
    writeFile(blocker, "x");
    // KVS_DRIVE_C names a plain file, so the message must say so and must not claim that the
    // folder is missing.
    qputenv("KVS_DRIVE_C", QFile::encodeName(blocker));
    order();
    ASSERT_EQ(messages().size(), 1u);
    const QString prompt = messages()[0].prompt;
    EXPECT_TRUE(prompt.contains(QStringLiteral("is a file, not a folder"))) << prompt.toStdString();
    EXPECT_FALSE(prompt.contains(QStringLiteral("does not exist")));
    EXPECT_TRUE(starts.empty());
}

TEST_F(OrderFileTest, NotepadThatCannotStartIsReported) {
    // Every program start now raises FileNotFound, so the notepad cannot start.
    kvs::recordProgramStarts([](const kvs::ProgramStart&) { kvs::raise(kvs::ErrorCode::FileNotFound); });
    order();
    EXPECT_EQ(orderFileBytes(), joined(fullOrder()));
    ASSERT_EQ(messages().size(), 1u);
    // The order file is already written when the start fails, and the failure is shown as a
    // message naming the path, not as a fatal error.
    EXPECT_TRUE(messages()[0].prompt.contains(QStringLiteral("Notepad could not be started")));
    EXPECT_TRUE(messages()[0].prompt.contains(QDir::toNativeSeparators(orderFilePath())));
    EXPECT_TRUE(fatalErrors.empty());
    EXPECT_FALSE(page1().isLoaded());
}

TEST_F(OrderFileTest, NotepadCommandMapsToOurNotepadOnTheOrderFile) {
    // The command line maps to an executable notepad, and the c: path to the order file in the
    // drive-C folder.
    const kvs::ProgramStart start = kvs::resolveCommandLine(QStringLiteral("NotePad.exe c:\\KVSOrder.txt"));
    EXPECT_TRUE(QFileInfo(start.program).isExecutable()) << start.program.toStdString();
    EXPECT_EQ(start.arguments, QStringList{orderFilePath()});
}

TEST_F(OrderFileTest, PrintingTwiceRewritesTheFile) {
    order();
    // The second print rewrites the file without the product row and starts the notepad a second
    // time.
    quantityBox(1).setText(QStringLiteral("0"));
    print();
    QStringList expected = fullOrder();
    expected.removeAt(27);
    expected[28] = QStringLiteral("\t\t\tTotal:  $0.00");
    EXPECT_EQ(orderFileBytes(), joined(expected));
    EXPECT_EQ(starts.size(), 2u);
}

}  // namespace
}  // namespace ordering::testing
