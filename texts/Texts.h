#pragma once
// Every text the program shows a user, in one place: the window, the document generator and the
// tests read them from here. Plain UTF-8, standard C++ only, so the calculation can use it too.
// The fields' row heads, units and spoken names are here too, for both windows (form/Fields.h
// ties them to the fields); the other captions of a window's layout stay in its .ui file or page.

namespace texts {

// Results of the calculation. The base directions are English in the Dutch window.
inline constexpr const char* kBaseUp = "base up";
inline constexpr const char* kBaseDown = "base down";
// The comment as the window starts, before any calculation: without the full stop.
inline constexpr const char* kCommentAtStart = "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig";
inline constexpr const char* kCommentNoSlabOff = "Onder 1.5 prisma dioptrie gewoonlijk geen slab-off nodig.";
inline constexpr const char* kCommentNone = "Geen commentaar";
inline constexpr const char* kCommentChooseBoth =
    "Geadviseerd wordt om \"beide\" te kiezen als soort slab-off.";

// The calculator window's fields: the row heads (the reading depth's head is its label), the
// eyes, and the units as the window writes them and as a screen reader says them.
inline constexpr const char* kLabelSphere = "Sferische sterkte";
inline constexpr const char* kLabelCylinder = "Cylinder sterkte";
inline constexpr const char* kLabelAxis = "As";
inline constexpr const char* kLabelAddition = "Additie";
inline constexpr const char* kLabelReadingDepth = "Aftstand leeshoogte - optisch centrum";
inline constexpr const char* kEyeRight = "OD";
inline constexpr const char* kEyeLeft = "OS";
inline constexpr const char* kUnitDioptre = "D";
inline constexpr const char* kUnitDegrees = "graden";
inline constexpr const char* kUnitMillimetre = "mm";
inline constexpr const char* kSpokenDioptre = "dioptrie";
inline constexpr const char* kSpokenDegrees = "graden";
inline constexpr const char* kSpokenMillimetre = "millimeter";

// The result area as a screen reader announces it and as the copied advice writes it: the prism
// stands at %1, the base direction at %2; the comment at %1.
inline constexpr const char* kResultOD = "Slab-off OD: %1 Δ %2";
inline constexpr const char* kResultOS = "Slab-off OS: %1 Δ %2";
inline constexpr const char* kResultComment = "Commentaar: %1";
// Printed in the page instead of a greyed result, which does not belong to the fields above it.
inline constexpr const char* kNotCalculated = "Niet berekend: het resultaat hoort niet bij dit brilrecept.";
// The page's answer to Afsluiten where the browser keeps the page's window open.
inline constexpr const char* kPageCannotClose =
    "Een webpagina kan zichzelf niet sluiten. Sluit het tabblad of venster van de browser om PrismaKompas te "
    "verlaten.";

// Messages. The general error report adds a full stop to its message.
inline constexpr const char* kInformationTitle = "Information";
inline constexpr const char* kInputMessage =
    "Het brilrecept bevat niet alleen maar getallen.  Merk op dat bij een computer met Nederlandse "
    "instellingen een decimale komma moet worden gebruikt (3,5), terwijl bij een Amerikaanse "
    "instelling een decimale punt moet worden gebruikt (3.5).";
inline constexpr const char* kOverflowMessage = "Floating point overflow";
inline constexpr const char* kUnknownError = "Unknown error";  // a failure that says nothing of itself
inline constexpr const char* kNoDefaultPrinter = "There is no default printer currently selected";
inline constexpr const char* kPrintingFailed = "Printing failed";
inline constexpr const char* kWebsiteFailed = "De web-site kan niet geopend worden.";
inline constexpr const char* kMailFailed = "Het mail-programma kon niet geopend worden.";
// A link that carries a prescription (the page's address after '#', or the program's argument)
// and cannot be read: the part, the missing name or the longest length stands at %1.
inline constexpr const char* kLinkPartUnreadable =
    "De link met het brilrecept kon niet gelezen worden: het deel \"%1\" is onbekend of onleesbaar. Er is "
    "niets ingevuld of berekend.";
inline constexpr const char* kLinkFieldMissing =
    "De link met het brilrecept is niet compleet: \"%1\" ontbreekt. Er is niets ingevuld of berekend.";
inline constexpr const char* kLinkTooLong =
    "De link met het brilrecept is te lang (meer dan %1 tekens) en is niet gelezen. Er is niets ingevuld of "
    "berekend.";
// A text pasted or dropped into the window that is no prescription, or lens-data records that
// lack a value (the record's label stands at %1) or cannot be read (the line stands at %1).
inline constexpr const char* kHandOverNotAPrescription =
    "De tekst is geen brilrecept. Plak de tekst van een link met het brilrecept (od.sph=...) of de regels "
    "lensgegevens (SPH=, CYL=, AX= en ADD=). Er is niets ingevuld of berekend.";
inline constexpr const char* kHandOverRecordMissing =
    "De lensgegevens zijn niet compleet: \"%1\" ontbreekt voor het rechter of het linker oog. Er is niets "
    "ingevuld of berekend.";
inline constexpr const char* kHandOverRecordUnreadable =
    "De lensgegevens konden niet gelezen worden: de regel \"%1\" is onleesbaar. Er is niets ingevuld of "
    "berekend.";
inline constexpr const char* kHandOverTooLong =
    "De tekst is te lang (meer dan %1 tekens) en is niet gelezen. Er is niets ingevuld of berekend.";
// A link handed over in a file or on standard input (the program's options --prescription-file
// and -) that never arrived: the file's name stands at %1.
inline constexpr const char* kLinkFileUnreadable =
    "Het bestand met het brilrecept kon niet gelezen worden: \"%1\". Er is niets ingevuld of berekend.";
inline constexpr const char* kLinkFileNotNamed =
    "Er is geen bestand met het brilrecept opgegeven (--prescription-file zonder bestandsnaam). Er is niets "
    "ingevuld of berekend.";
inline constexpr const char* kLinkInputUnreadable =
    "Het brilrecept kon niet van de standaardinvoer gelezen worden. Er is niets ingevuld of berekend.";
// "Advies kopiëren": the prescription, the kind and the result as a few lines of text for a lab
// order's note or a patient file (the window's own words; the values as the fields show them).
inline constexpr const char* kAdviceTitle = "PrismaKompas: slab-off advies";
inline constexpr const char* kAdviceEye =
    "%1: Sferische sterkte %2 D, Cylinder sterkte %3 D, As %4 graden, Additie %5 D";
inline constexpr const char* kAdviceReadingDepth = "Afstand leeshoogte - optisch centrum: %1 mm";
inline constexpr const char* kAdviceKind = "Soort slab-off: %1";
inline constexpr const char* kKindStandard = "Standaard slab-off";
inline constexpr const char* kKindOpposite = "Tegengestelde slab-off";
inline constexpr const char* kKindBoth = "Beide";
// The note beside a field whose value no prescription has (it never stops the calculation): the
// field's name and eye stand at %1, the ends of the values met in practice at %2 and %3.
inline constexpr const char* kNoteUnusual = "Ongebruikelijke %1: verwacht %2 tot %3.";
inline constexpr const char* kNoteSphere = "sfeer";
inline constexpr const char* kNoteCylinder = "cilinder";
inline constexpr const char* kNoteAxis = "as";
inline constexpr const char* kNoteAddition = "additie";
inline constexpr const char* kNoteReadingDepth = "leesdiepte";
// The unit after the upper end in a note ("verwacht 0 tot 180°.").
inline constexpr const char* kNoteUnitDioptre = " D";
inline constexpr const char* kNoteUnitDegrees = "°";
inline constexpr const char* kNoteUnitMillimetre = " mm";
// A document's messages: the file name stands at %1; the folder or the host name follows the text.
inline constexpr const char* kDocumentMissing = "Kan het bestand \"%1\" niet vinden in de folder ";
inline constexpr const char* kDocumentNotOpened =
    "De file \"%1\" kon niet geopend worden. Mischien heeft U niet de Acrobat Reader op Uw computer. "
    "Deze is gratis te downloaden van de web-site ";

// The information window's telephone and fax numbers follow these.
inline constexpr const char* kTelephoneBefore = "Tel. ";
inline constexpr const char* kFaxBefore = "Fax. ";

// Starting without a display, one line on the error output: the display tried stands at %1.
inline constexpr const char* kNoDisplaySet =
    "prismakompas: geen beeldscherm opgegeven (DISPLAY is leeg); dit programma heeft een grafisch bureaublad "
    "nodig.";
inline constexpr const char* kNoDisplay =
    "prismakompas: geen verbinding met beeldscherm \"%1\"; dit programma heeft een grafisch bureaublad "
    "nodig.";

}  // namespace texts
