#pragma once
// The maker's contact details, shown on the price list, the information page and
// the order file.

namespace ordering::maker {

inline constexpr char Name[] = "Korvane Software, Inc.";
inline constexpr char PostalBox[] = "P.O. Box 6218";
inline constexpr char City[] = "Bellevue";
inline constexpr char State[] = "WA";
inline constexpr char PostalCode[] = "98008";
inline constexpr char Country[] = "USA";
// City, comma, blank, state, two blanks, postal code, two blanks, country.
inline constexpr char CityLine[] = "Bellevue, WA  98008  USA";
inline constexpr char Voice[] = "(425) 555-0174";
inline constexpr char Fax[] = "(425) 555-0175";
inline constexpr char Web[] = "www.korvane-software.example";
inline constexpr char EMail[] = "sales@korvane-software.example";

}  // namespace ordering::maker
