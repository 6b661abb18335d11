#pragma once
// The program-wide state of KVSdemo: page flags and the shared order data.

#include "platform/errors.h"

#include <QString>
#include <array>
#include <cstdint>

namespace shell {

// An array indexed 0 to 20; any other index is Subscript out of range.
template <class T>
class Slots {
public:
    T& operator()(int i) {
        check(i);
        return v_[static_cast<size_t>(i)];
    }
    const T& operator()(int i) const {
        check(i);
        return v_[static_cast<size_t>(i)];
    }
    static constexpr int kLast = 20;

private:
    static void check(int i) {
        if (i < 0 || i > kLast) kvs::raise(kvs::ErrorCode::SubscriptOutOfRange);
    }
    std::array<T, kLast + 1> v_{};
};

struct SharedModule {
    Slots<int16_t> PageOpen;
    QString OrderFirstName;
    QString OrderLastName;
    QString OrderCompany;
    QString OrderAddress;
    QString OrderCity;
    QString OrderState;
    QString OrderPostalCode;
    QString OrderCountry;
    QString OrderEMail;
    QString OrderPhone;
    QString OrderFax;
    int16_t PayStyle = 0;
    int16_t CardType = 0;
    QString CardHolder;
    QString CardNumber;
    QString CardExpiration;
    Slots<float> UnitPrice;
    // Copies per order row; 32-bit so that every count the user can type is kept.
    Slots<int32_t> Quantity;
    int16_t ShipMethod = 0;
    int16_t OrderPage = 0;
};

// The one shared module of the program.
SharedModule& shared();
// Back to the state at process start (tests).
void resetSharedModule();

// Page slots of PageOpen.
namespace slot {
constexpr int Info = 0, Pricing = 1, OrderForm = 2, FirstInstrument = 3, Joystick = 15;
}

// Page positions in the frame's client area (twips).
constexpr double kPageLeft = 2150;
constexpr double kPageTop = 0;

}  // namespace shell
