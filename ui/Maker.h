#pragma once
// The maker's data and the fixed values of the product, in one place. The addresses and numbers
// are placeholders that reach no real third party.

#include <QString>

#include "Version.h"

namespace maker {

inline const QString kProgramName = QStringLiteral("PrismaKompas");
inline const QString kVersion = QStringLiteral(PK_VERSION);
inline const QString kCompany = QStringLiteral("Brennomar bv");
inline const QString kCompanyStatusBar = QStringLiteral("Brennomar BV");
inline const QString kStreet = QStringLiteral("Voorbeeldstraat 1");
inline const QString kPostalCodeTown = QStringLiteral("1234 AB  Voorbeeldstad");
inline const QString kTelephone = QStringLiteral("000-0000000");
inline const QString kFax = QStringLiteral("000-0000001");
inline const QString kEmail = QStringLiteral("info@brennomar.example");
inline const QString kWebsite = QStringLiteral("http://www.brennomar.example/");
inline const QString kCopyright = QStringLiteral("\u00A9 2024 Brennomar bv");
/** Where the messages about a missing PDF viewer send the user. */
inline const QString kPdfReaderHost = QStringLiteral("get.adobe.com");
inline const QString kPriceListFile = QStringLiteral("prijslijst_slab_off.pdf");

}  // namespace maker
