#pragma once
// Number labels by a printf-like format ("%0.1f %%", "%0.f Percent Complete"),
// formatted here and never by the C library.
//
// A format is literal text with "%%" for one percent sign and at most one
// fixed-point number %[flags][width][.precision][l]f, flags from "-+ 0#", width
// up to 64 and precision up to 20 ("%0.f": no decimals). Any other "%" sequence,
// a second number or a number beyond those limits makes the format malformed,
// and a malformed format shows as its own text, unchanged.

#include <QString>

namespace kvs {

class NumberFormat {
public:
    explicit NumberFormat(const QString& format = QStringLiteral("%.0f"));

    bool isValid() const { return valid_; }
    // The text for `value`; the format's own text when it is malformed.
    QString text(double value) const;

private:
    QString format_;
    QString before_, after_;  // literal text around the number, "%%" already one sign
    bool valid_ = false, hasNumber_ = false;
    bool left_ = false, plus_ = false, space_ = false, zeros_ = false, point_ = false;
    int width_ = 0, precision_ = 6;
};

// One value by one format (see NumberFormat).
QString formatNumberLabel(const QString& format, double value);

}  // namespace kvs
