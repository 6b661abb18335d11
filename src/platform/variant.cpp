/*
 * Holds one value from a fixed set of kinds in a std::variant and converts it on demand. Each
 * conversion first turns objects into their default values and reads references as their target is
 * at that moment, then switches on the kind. A reference stores only a pointer to the caller's
 * double or array. Comparison works on the stored alternative directly, so a reference never
 * equals the value it points at.
 */
#include "platform/variant.h"

#include "platform/errors.h"
#include "platform/numbers.h"

namespace kvs {

namespace {
// Guards against default values that are objects themselves, without end.
constexpr int kMaxDefaultDepth = 16;
}  // namespace

Variant::Variant(int v) {
    // Example: 300 is stored as Integer, 40000 as Long.
    if (v >= -32768 && v <= 32767)
        v_ = static_cast<int16_t>(v);
    else
        v_ = static_cast<int32_t>(v);
}

Variant Variant::longInt(int32_t v) {
    Variant r;
    r.v_ = v;
    return r;
}

Variant Variant::byRef(double& target) {
    Variant r;
    r.v_ = DoubleRef{&target};
    return r;
}

Variant Variant::byRef(std::vector<double>& target) {
    Variant r;
    r.v_ = ArrayRef{&target};
    return r;
}

bool Variant::isByRef() const {
    return std::holds_alternative<DoubleRef>(v_) || std::holds_alternative<ArrayRef>(v_);
}

// A reference yields a plain copy, so the result no longer follows the variable.
Variant Variant::dereferenced() const {
    if (const auto* d = std::get_if<DoubleRef>(&v_)) return Variant(*d->target);
    if (const auto* a = std::get_if<ArrayRef>(&v_)) return Variant(*a->target);
    return *this;
}

Variant Variant::plain() const { return resolved().dereferenced(); }

VarType Variant::type() const {
    // The cases follow the order of the alternatives in v_: 8 is the owned array, 9 a double
    // reference and 10 an array reference, so reordering v_ changes every kind; references report
    // the type of their target.
    switch (v_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Integer;
    case 2: return VarType::Long;
    case 3: return VarType::Single;
    case 4: return VarType::Double;
    case 5: return VarType::String;
    case 6: return VarType::Boolean;
    case 7: return VarType::Object;
    case 9: return VarType::Double;
    default: return VarType::DoubleArray;
    }
}

bool Variant::isNumeric() const {
    switch (type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Boolean: return true;
    default: return false;
    }
}

Variant Variant::resolved() const {
    Variant v = *this;
    // Each object is replaced by its default value until something else comes. A null object
    // raises at once, and after 16 default values a result that is still an object raises rather
    // than looping.
    for (int depth = 0; v.type() == VarType::Object; ++depth) {
        DefaultValueSource* object = std::get<DefaultValueSource*>(v.v_);
        if (!object) kvs::raise(ErrorCode::ObjectVariableNotSet);
        if (depth == kMaxDefaultDepth) kvs::raise(ErrorCode::ObjectDoesNotSupport);
        v = object->defaultValue();
    }
    return v;
}

double Variant::toDouble() const {
    const Variant v = plain();
    switch (v.type()) {
    case VarType::Empty: return 0.0;
    case VarType::Integer: return std::get<int16_t>(v.v_);
    case VarType::Long: return std::get<int32_t>(v.v_);
    case VarType::Single: return std::get<float>(v.v_);
    case VarType::Double: return std::get<double>(v.v_);
    case VarType::String: return wholeTextNumber(std::get<QString>(v.v_));
    // True converts to -1, matching kTrue, and False to 0.
    case VarType::Boolean: return std::get<Bool>(v.v_).value ? -1.0 : 0.0;
    default: kvs::raise(ErrorCode::TypeMismatch);
    }
}

float Variant::toSingle() const {
    const Variant v = plain();
    if (v.type() == VarType::Single) return std::get<float>(v.v_);
    return kvs::toSingle(v.toDouble());
}

int16_t Variant::toInteger() const { return roundToInteger(toDouble()); }

int32_t Variant::toLong() const { return roundToLong(toDouble()); }

bool Variant::toBool() const {
    const Variant v = plain();
    if (v.type() == VarType::Boolean) return std::get<Bool>(v.v_).value;
    if (v.type() == VarType::String) {
        const QString s = std::get<QString>(v.v_).trimmed();
        if (s.compare(QLatin1StringView("True"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1StringView("False"), Qt::CaseInsensitive) == 0) return false;
    }
    return v.toDouble() != 0.0;
}

QString Variant::toString() const {
    const Variant v = plain();
    switch (v.type()) {
    case VarType::Empty: return {};
    case VarType::Integer: return QString::number(std::get<int16_t>(v.v_));
    case VarType::Long: return QString::number(std::get<int32_t>(v.v_));
    case VarType::Single: return numberText(std::get<float>(v.v_));
    case VarType::Double: return numberText(std::get<double>(v.v_));
    case VarType::String: return std::get<QString>(v.v_);
    case VarType::Boolean:
        return std::get<Bool>(v.v_).value ? QStringLiteral("True") : QStringLiteral("False");
    default: kvs::raise(ErrorCode::TypeMismatch);
    }
}

std::vector<double> Variant::toDoubleArray() const {
    const Variant v = plain();
    if (v.type() != VarType::DoubleArray) kvs::raise(ErrorCode::TypeMismatch);
    // Returns a copy; doubleArray below avoids it.
    return std::get<std::vector<double>>(v.v_);
}

const std::vector<double>& Variant::doubleArray() const {
    // The reference points into the target array or into this variant's own storage, so it is
    // valid only while that storage lives unchanged.
    if (const auto* a = std::get_if<ArrayRef>(&v_)) return *a->target;
    if (const auto* a = std::get_if<std::vector<double>>(&v_)) return *a;
    kvs::raise(ErrorCode::TypeMismatch);
}

DefaultValueSource* Variant::toObject() const {
    if (type() != VarType::Object) kvs::raise(ErrorCode::ObjectRequired);
    return std::get<DefaultValueSource*>(v_);
}

// Compares the stored alternatives: Integer(3) differs from Long(3) and Double(3), and two
// references are equal only when they point at the same variable.
bool Variant::operator==(const Variant& o) const { return v_ == o.v_; }

QString Variant::debugText() const {
    // References are labelled and shown with the value they point at now.
    if (isByRef()) return QStringLiteral("ByRef ") + dereferenced().debugText();
    switch (type()) {
    case VarType::Empty: return QStringLiteral("Empty");
    case VarType::Integer: return QStringLiteral("Integer(%1)").arg(std::get<int16_t>(v_));
    case VarType::Long: return QStringLiteral("Long(%1)").arg(std::get<int32_t>(v_));
    case VarType::Single: return QStringLiteral("Single(%1)").arg(numberText(std::get<float>(v_)));
    case VarType::Double: return QStringLiteral("Double(%1)").arg(numberText(std::get<double>(v_)));
    case VarType::String: return QStringLiteral("String(\"%1\")").arg(std::get<QString>(v_));
    case VarType::Boolean:
        return std::get<Bool>(v_).value ? QStringLiteral("Boolean(True)") : QStringLiteral("Boolean(False)");
    case VarType::Object:
        return QStringLiteral("Object(0x%1)")
            .arg(reinterpret_cast<quintptr>(std::get<DefaultValueSource*>(v_)), 0, 16);
    case VarType::DoubleArray:
        return QStringLiteral("DoubleArray(%1)").arg(std::get<std::vector<double>>(v_).size());
    }
    return {};
}

}  // namespace kvs
