#pragma once
// Shared set-up of the order form tests: the order data as the frame's load
// step leaves it, drive c: in a temporary folder, and the pages opened as the
// strip opens them.

#include "ordering/order2.h"
#include "ordering/place_order.h"
#include "platform/form.h"
#include "platform/intrinsic_controls.h"
#include "shell/shared_module.h"
#include "support/test_program.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace ordering::testing {

// What the frame's load step sets for the order data.
void setOrderStartValues();

// Opens a page as the strip and the order pages do: Top, then Left.
void openPage(kvs::Form& page);

class OrderTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    PlaceOrder& page1() { return kvs::form<PlaceOrder>(); }
    Order2& page2() { return kvs::form<Order2>(); }

    // Page 1 opened from the strip (OrderPage 1).
    PlaceOrder& openPage1();
    // Page 2 reached from page 1's "Go To &Next Page".
    Order2& openPage2();

    kvs::TextBox& box1(const char* name) { return page1().textBox(QString::fromLatin1(name)); }
    kvs::TextBox& quantityBox(int row) { return page2().textBox(QStringLiteral("Text1"), row); }
    QString rowTotal(int row) { return page2().label(QStringLiteral("Label7"), row).caption(); }
    QString grandTotal() { return page2().label(QStringLiteral("Total")).caption(); }
    QString shippingLabel() { return page2().label(QStringLiteral("Label6")).caption(); }

    // The order file as a local path, and its bytes (empty when missing).
    QString orderFilePath() const;
    QByteArray orderFileBytes() const;

    std::unique_ptr<QTemporaryDir> driveC;
    QByteArray savedDriveC;
    bool hadDriveC = false;
};

}  // namespace ordering::testing
