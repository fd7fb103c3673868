#pragma once
// A prescription carried by a link: the practice software writes the nine values and the kind
// into the part of an address after '#' (which a browser never sends to a server), or hands the
// same text to the desktop program as its argument:
//
//   od.sph=-2.50&od.cyl=-0.75&od.ax=90&od.add=2.00&os.sph=-1.00&os.cyl=0&os.ax=180&os.add=2.00
//   &depth=10&kind=standard
//
// Parts are joined by '&', each a name, '=' and a value; names and values may be percent-encoded
// (%26 for '&', %23 for '#'). Numbers are written with a point whatever the user's regional
// settings; the nine fields are required, the kind (standard, opposite, both) is not.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calc/Prescription.h"
#include "form/Fields.h"

namespace form {

/** No valid link is longer: nine names and values with room to spare. */
inline constexpr std::size_t kLinkMaxLength = 400;

struct TLink {
    TPrescriptionTexts Values;  // as the link writes them, with a point
    std::optional<calc::TSlabOffKind> Kind;
};

/** A link read, or the message that says which part could not be read. */
struct TLinkReading {
    std::optional<TLink> Link;
    std::string Error;
};

/** Reads `text`, with or without its leading '#'. */
TLinkReading ReadLink(std::string_view text);

}  // namespace form
