/*
 * Gives each order test the same starting state. SetUp points KVS_DRIVE_C at a fresh temporary
 * folder, resets the shared module and writes the order start values into it. TearDown resets the
 * module again and puts the variable back as it was. Pages are placed Top first, then Left, and
 * page 2 is reached only by clicking page 1's Command1, the same path a user takes.
 */
#include "order_test_support.h"

#include "platform/program_start.h"

#include <QDir>
#include <QFile>

namespace ordering::testing {

void setOrderStartValues() {
    auto& s = shell::shared();
    // Eighteen unit prices, one per order row 0..17; for example, row 17 costs 200 and row 0 costs
    // 100. Every quantity starts at zero.
    const float prices[18] = {100, 60, 45, 50, 40, 60, 40, 35, 50, 40, 45, 35, 350, 50, 100, 150, 350, 200};
    for (int i = 0; i < 18; ++i) {
        s.UnitPrice(i) = prices[i];
        s.Quantity(i) = 0;
    }
    s.PayStyle = 0;
    s.ShipMethod = 0;
    s.OrderCountry = QStringLiteral("USA");
    s.OrderPage = 1;
}

void openPage(kvs::Form& page) {
    page.setTop(shell::kPageTop);
    page.setLeft(shell::kPageLeft);
}

void OrderTest::SetUp() {
    ProgramTest::SetUp();
    hadDriveC = qEnvironmentVariableIsSet("KVS_DRIVE_C");
    // qgetenv alone cannot tell an unset variable from an empty one, so hadDriveC decides in
    // TearDown whether to restore the old value or unset the variable.
    savedDriveC = qgetenv("KVS_DRIVE_C");
    driveC = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(driveC->isValid());
    qputenv("KVS_DRIVE_C", driveC->path().toLocal8Bit());
    // The module is reset only after the drive variable points at the new folder, and the start
    // values are written onto the freshly reset module.
    shell::resetSharedModule();
    setOrderStartValues();
}

void OrderTest::TearDown() {
    ProgramTest::TearDown();
    shell::resetSharedModule();
    if (hadDriveC) qputenv("KVS_DRIVE_C", savedDriveC);
    else qunsetenv("KVS_DRIVE_C");
    // The temporary folder is deleted last, after the module reset and the variable restore.
    driveC.reset();
}

PlaceOrder& OrderTest::openPage1() {
    openPage(page1());
    shell::shared().PageOpen(shell::slot::OrderForm) = kvs::kTrue;
    return page1();
}

Order2& OrderTest::openPage2() {
    // Page 2 opens only from page 1's button, so page 1 is loaded first when it is not already
    // loaded.
    if (!page1().isLoaded()) openPage1();
    page1().button(QStringLiteral("Command1")).click();
    return page2();
}

QString OrderTest::orderFilePath() const { return QDir(driveC->path()).filePath(QStringLiteral("KVSOrder.txt")); }

QByteArray OrderTest::orderFileBytes() const {
    QFile f(orderFilePath());
    // A missing or unreadable order file gives an empty array rather than failing the test.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace ordering::testing
