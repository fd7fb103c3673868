#pragma once
// A prescription handed over as text, pasted or dropped into the window (or as a text file): it
// leaves no trace in an address or a command line. Two kinds of text are read:
// - the link's own text (see form/Link.h), with or without its leading '#';
// - lens-data records as lensmeters, lab software and practice software write them (The Vision
//   Council's Data Communication Standard): one record a line (CR LF or LF), a label, '=', then
//   the right eye's value, ';', the left eye's:
//
//     SPH=+2.00;-1.00
//     CYL=0.00;0.00
//     AX=180;180
//     ADD=2.50;2.50
//
//   SPH, CYL, AX and ADD are read; every other record is passed over (the window has no field
//   for it), and so are the standard's control characters around a message (FS, GS, RS). A
//   value "?" is unknown, as none. The standard has no record for the reading depth: it stays as
//   it is. Numbers are written with a point.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "form/Fields.h"
#include "form/Link.h"

namespace form {

/** No text handed over is read beyond this length: a lab's whole job record fits many times. */
inline constexpr std::size_t kHandOverMaxLength = 16384;

enum class THandOverKind {
    NotAPrescription,  // ordinary text: a paste into a field stays an ordinary paste
    Link,              // the link's own text
    LensData,          // lens-data records
};

struct THandOverReading {
    THandOverKind Kind = THandOverKind::NotAPrescription;
    /** The values read, with a point, and the kind where the text gives one. */
    std::optional<TLink> Prescription;
    /** Which fields the text gives, in the order of kFields: the others keep their texts. */
    std::array<bool, kFields.size()> Given{};
    /** Why nothing is filled in: the text is no prescription, or what is missing or unreadable. */
    std::string Error;
};

/** Reads a text handed over. */
THandOverReading ReadHandOver(std::string_view text);

}  // namespace form
