// Order page 1 through its own controls.
#include "order_test_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace ordering::testing {
namespace {

using shell::shared;

// editor returns the widget that receives mouse clicks, and keyTarget returns the widget that
// receives keys. For a single-line box these are the same widget.
class PlaceOrderTest : public OrderTest {
protected:
    // The editing widget of a text box (a multi-line box takes mouse clicks on its viewport).
    static QWidget* editor(kvs::TextBox& box) {
        // A QPlainTextEdit takes mouse events on its viewport, so clicking the outer widget would
        // not reach the editing area.
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box.widget())) return plain->viewport();
        return box.widget();
    }
    static QWidget* keyTarget(kvs::TextBox& box) { return box.widget(); }
    kvs::Frame& frame(const char* n) { return page1().frame(QString::fromLatin1(n)); }
    kvs::OptionButton& payment(int i) { return page1().option(QStringLiteral("Option2"), i); }
    kvs::OptionButton& card(int i) { return page1().option(QStringLiteral("Option1"), i); }
};

// On fresh start values only Text8 holds text, the "USA" from OrderCountry. The first option of
// each group is selected, and both card frames are visible.
TEST_F(PlaceOrderTest, FirstVisitShowsDesignState) {
    openPage1();
    for (int i = 1; i <= 14; ++i) {
        const QString name = QStringLiteral("Text%1").arg(i);
        EXPECT_EQ(page1().textBox(name).text(), i == 8 ? QStringLiteral("USA") : QString()) << i;
    }
    EXPECT_TRUE(payment(0).value());
    EXPECT_TRUE(card(0).value());
    EXPECT_TRUE(frame("Frame2").visible());
    EXPECT_TRUE(frame("Frame3").visible());
    EXPECT_FALSE(page1().holderEdited());
    EXPECT_EQ(page1().caption(), QStringLiteral("Order Form (Page 1)"));
}

// The holder box is filled as first name, a space, then last name, even when both names are empty,
// which leaves a single space. The names go to the shared module at once, but CardHolder stays
// empty until the holder box itself is edited.
TEST_F(PlaceOrderTest, NamesFillTheHolderBoxWithoutSavingTheHolder) {
    openPage1();
    box1("Text1").setText(QStringLiteral("Ann"));
    EXPECT_EQ(box1("Text12").text(), QStringLiteral("Ann "));
    box1("Text2").setText(QStringLiteral("Lee"));
    EXPECT_EQ(box1("Text12").text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(shared().OrderFirstName, QStringLiteral("Ann"));
    EXPECT_EQ(shared().OrderLastName, QStringLiteral("Lee"));
    EXPECT_EQ(shared().CardHolder, QString());
    box1("Text1").setText(QString());
    box1("Text2").setText(QString());
    EXPECT_EQ(box1("Text12").text(), QStringLiteral(" "));
}

// A click marks the holder box as edited and saves its current text as CardHolder. After that,
// name changes stop refilling it.
TEST_F(PlaceOrderTest, ClickInTheHolderBoxStopsTheFillAndSavesTheHolder) {
    openPage1();
    box1("Text1").setText(QStringLiteral("Ann"));
    QTest::mouseClick(editor(box1("Text12")), Qt::LeftButton);
    EXPECT_TRUE(page1().holderEdited());
    EXPECT_EQ(shared().CardHolder, QStringLiteral("Ann "));
    box1("Text2").setText(QStringLiteral("Lee"));
    EXPECT_EQ(box1("Text12").text(), QStringLiteral("Ann "));
}

TEST_F(PlaceOrderTest, AnyKeyReleasedInTheHolderBoxStopsTheFill) {
    openPage1();
    // A Shift press with no character still marks the box as edited. Because its text never
    // changed, the later name change leaves it empty.
    QTest::keyClick(editor(box1("Text12")), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(page1().holderEdited());
    EXPECT_EQ(shared().CardHolder, QString());  // a key release saves nothing
    box1("Text1").setText(QStringLiteral("Ann"));
    EXPECT_EQ(box1("Text12").text(), QString());
}

// Unloading the page saves every entry to the shared module, and reopening reads them back. The
// edited mark is not kept, so after reopening the holder box follows the names again.
TEST_F(PlaceOrderTest, LeavingAndComingBackRestoresEveryEntry) {
    openPage1();
    const char* texts[] = {"Ann", "Lee", "Acme", "1 Main St", "Springfield", "IL", "62701", "USA",
                           "ann@example.com", "555-0100", "555-0101"};
    for (int i = 0; i < 11; ++i)
        page1().textBox(QStringLiteral("Text%1").arg(i + 1)).setText(QString::fromLatin1(texts[i]));
    QTest::mouseClick(editor(box1("Text12")), Qt::LeftButton);
    box1("Text12").setText(QStringLiteral("A. Lee"));
    box1("Text14").setText(QStringLiteral("4111 1111 1111 1111"));
    box1("Text13").setText(QStringLiteral("12/29"));
    card(2).setValue(true);

    // CardHolder and CardType reach the shared module on unload, which the next two checks read.
    page1().unload();  // another strip link
    EXPECT_EQ(shared().CardHolder, QStringLiteral("A. Lee"));
    EXPECT_EQ(shared().CardType, 2);
    openPage1();
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(page1().textBox(QStringLiteral("Text%1").arg(i + 1)).text(), QString::fromLatin1(texts[i])) << i;
    EXPECT_EQ(box1("Text12").text(), QStringLiteral("A. Lee"));
    EXPECT_EQ(box1("Text14").text(), QStringLiteral("4111 1111 1111 1111"));
    EXPECT_EQ(box1("Text13").text(), QStringLiteral("12/29"));
    EXPECT_TRUE(card(2).value());
    EXPECT_FALSE(page1().holderEdited());
    // The next name change refills the holder box.
    box1("Text1").setText(QStringLiteral("Anna"));
    EXPECT_EQ(box1("Text12").text(), QStringLiteral("Anna Lee"));
}

TEST_F(PlaceOrderTest, EnterInTheAddressAppendsALineBreakAtTheEnd) {
    openPage1();
    auto& address = box1("Text4");
    address.setText(QStringLiteral("12 Main St"));
    // The caret sits in the middle of the text, yet Return still adds the line break at the end.
    address.setSelStart(3);
    QTest::keyClick(keyTarget(address), Qt::Key_Return);
    EXPECT_EQ(address.text(), QStringLiteral("12 Main St\r\n"));
    EXPECT_EQ(shared().OrderAddress, QStringLiteral("12 Main St\r\n"));
    QTest::keyClicks(keyTarget(address), QStringLiteral("Apt 4"));
    EXPECT_EQ(address.text(), QStringLiteral("12 Main St\r\nApt 4"));
    // A key press saves the text before its own character.
    EXPECT_EQ(shared().OrderAddress, QStringLiteral("12 Main St\r\nApt "));
    page1().unload();
    // Unloading saves the full text, including the last character that the key press itself had
    // not yet saved.
    EXPECT_EQ(shared().OrderAddress, QStringLiteral("12 Main St\r\nApt 4"));
    openPage1();
    EXPECT_EQ(box1("Text4").text(), QStringLiteral("12 Main St\r\nApt 4"));
}

// Choosing the second payment option hides both card frames but clears nothing. Switching back
// shows the earlier card choice and card number again.
TEST_F(PlaceOrderTest, CheckHidesTheCardFramesAndKeepsTheirContents) {
    openPage1();
    card(1).setValue(true);
    box1("Text14").setText(QStringLiteral("4111"));
    payment(1).setValue(true);
    EXPECT_FALSE(frame("Frame2").visible());
    EXPECT_FALSE(frame("Frame3").visible());
    EXPECT_EQ(shared().PayStyle, 1);

    payment(0).setValue(true);
    EXPECT_TRUE(frame("Frame2").visible());
    EXPECT_TRUE(frame("Frame3").visible());
    EXPECT_TRUE(card(1).value());
    EXPECT_EQ(box1("Text14").text(), QStringLiteral("4111"));

    payment(1).setValue(true);
    shared().CardType = 2;  // only the frame's last word on it counts with "Check"
    page1().unload();
    EXPECT_EQ(shared().CardType, 2);
    EXPECT_EQ(shared().PayStyle, 1);
    openPage1();
    EXPECT_TRUE(payment(1).value());
    EXPECT_FALSE(frame("Frame2").visible());
    EXPECT_TRUE(card(2).value());
}

// With Text8 emptied, every box on page 1 is empty, so no message appears. Page 1 closes, page 2
// opens at the page position, OrderPage becomes 2 and the empty country is saved.
TEST_F(PlaceOrderTest, NextPageWithEveryBoxEmptyOpensPage2AtOnce) {
    openPage1();
    box1("Text8").setText(QString());
    page1().button(QStringLiteral("Command1")).click();
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(page1().isLoaded());
    EXPECT_TRUE(page2().isLoaded());
    EXPECT_EQ(page2().left(), shell::kPageLeft);
    EXPECT_EQ(page2().top(), shell::kPageTop);
    EXPECT_EQ(shared().OrderPage, 2);
    EXPECT_EQ(shared().OrderCountry, QString());
    EXPECT_EQ(shared().PageOpen(shell::slot::OrderForm), kvs::kTrue);
}

}  // namespace
}  // namespace ordering::testing
