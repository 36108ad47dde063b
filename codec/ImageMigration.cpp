/*
 * Carries the values of an old image into an image for a new layout. MigrateImage first refuses
 * images whose layout version contradicts the layouts. A CMigrator then fills a fresh image with
 * defaults, finds the old entry for a new one by name or former name, and converts its value by
 * enumerator name, physical scale or plain number. Converted numbers travel as raw text, which the
 * layout rules judge before bytes are written. Checksums are computed once the other bytes are
 * settled, and old entries that none of the new ones claimed are reported as dropped.
 */
#include "codec/ImageMigration.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "codec/LayoutValueText.h"
#include "document/DocumentChecksums.h"
#include "document/LayoutFile.h"
#include "platform/Translation.h"

namespace {

// The text is translated when it is shown; the key stays the same in every language.
struct CFateNames {
    MigrationFate fate;
    const char* pszText;
    const char* pszKey;
};
constexpr CFateNames kFateNames[] = {
    {MigrationFate::Carried, TrNoop("übernommen"), "carried"},
    {MigrationFate::Converted, TrNoop("umgewandelt"), "converted"},
    {MigrationFate::Defaulted, TrNoop("Vorgabe"), "defaulted"},
    {MigrationFate::Dropped, TrNoop("entfallen"), "dropped"},
    {MigrationFate::Refused, TrNoop("abgelehnt"), "refused"},
};

// A whole number as the old image holds it, beyond what one of int64 and uint64 holds
// alone: a 64-bit unsigned counter and a negative offset both come across.
struct CWhole {
    // Zero is kept without the sign, so that SameWhole can compare both fields directly.
    bool bNegative = false;
    std::uint64_t nMagnitude = 0;
};

// Takes an optional minus and decimal digits up to the end of the text. A lone "-", "1.5",
// trailing characters and a magnitude beyond 64 bits give nothing.
std::optional<CWhole> ParseWhole(const std::string& strText) {
    CWhole whole;
    const char* pBegin = strText.data();
    const char* pEnd = pBegin + strText.size();
    if (pBegin != pEnd && *pBegin == '-') {
        whole.bNegative = true;
        ++pBegin;
    }
    const auto [pStop, error] = std::from_chars(pBegin, pEnd, whole.nMagnitude);
    if (error != std::errc() || pStop != pEnd)
        return std::nullopt;
    if (whole.nMagnitude == 0)
        whole.bNegative = false;
    return whole;
}

std::string WholeText(const CWhole& whole) {
    // The sign put in place: a literal before a temporary string makes GCC 12 warn of an
    // overlap that cannot happen.
    std::string text = std::to_string(whole.nMagnitude);
    if (whole.bNegative)
        text.insert(text.begin(), '-');
    return text;
}

// For a bit field nBytes describes its storage unit, so its own width counts instead.
std::uint32_t BitsOf(const CLayoutEntry& entry) {
    return entry.kind == LayoutKind::BitField ? entry.nBitWidth : entry.nBytes * 8;
}

// Whether the number is a value of the entry's own signedness: the raw rules accept
// either reading of the bits, a migration must not turn 40000 into -25536.
bool WholeFits(const CLayoutEntry& entry, const CWhole& whole) {
    const std::uint32_t nBits = BitsOf(entry);
    // Keeps the shifts below defined: a width of 0 would wrap in nBits - 1, and one above 64 would
    // shift too far.
    if (nBits == 0 || nBits > 64)
        return false;
    if (entry.kind == LayoutKind::Bool)
        return !whole.bNegative && whole.nMagnitude <= 1;
    if (entry.IsSigned()) {
        // The negative side reaches one further: with 8 bits nHalf is 128, so -128 and 127 fit
        // while 128 does not.
        const std::uint64_t nHalf = std::uint64_t{1} << (nBits - 1);
        return whole.bNegative ? whole.nMagnitude <= nHalf : whole.nMagnitude < nHalf;
    }
    if (whole.bNegative)
        return false;
    // 64 bits are answered first, because shifting a 64-bit value by 64 is undefined; a magnitude
    // fits there by its type.
    return nBits == 64 || whole.nMagnitude < (std::uint64_t{1} << nBits);
}

bool IsRealKind(const CLayoutEntry& entry) {
    return entry.kind == LayoutKind::Float || entry.kind == LayoutKind::Double;
}

bool HasNames(const CLayoutEntry& entry) {
    return !entry.enumerators.empty();
}

// Where two enumerators share a value, the first in the layout gives the name that is carried
// over.
const CLayoutEnumerator* EnumeratorOfValue(const CLayoutEntry& entry, std::int64_t nValue) {
    for (const CLayoutEnumerator& enumerator : entry.enumerators)
        if (enumerator.nValue == nValue)
            return &enumerator;
    return nullptr;
}

const CLayoutEnumerator* EnumeratorNamed(const CLayoutEntry& entry, const std::string& strName) {
    for (const CLayoutEnumerator& enumerator : entry.enumerators)
        if (enumerator.strName == strName)
            return &enumerator;
    return nullptr;
}

// Without a precision, to_chars writes the fewest digits that read back as the same double.
std::string ShortestText(double value) {
    char buffer[64];
    const auto [pEnd, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, pEnd) : std::string();
}

// The raw text the new entry is to store, or why it cannot; a note says what changed
// on the way.
struct CConversion {
    // Meaningful only while strRefusal is empty; callers look at the refusal first.
    std::string strRaw;
    std::string strRefusal;
    std::string strNote;
};

CConversion Refusal(std::string strReason) {
    return {{}, std::move(strReason), {}};
}

std::string WholeBeyond(const CWhole& whole, const CLayoutEntry& target) {
    return Filled(target.IsSigned() ? Tr("Wert {0} passt nicht in {1} Bit")
                                    : Tr("Wert {0} passt nicht in {1} Bit ohne Vorzeichen"),
                  {WholeText(whole), std::to_string(BitsOf(target))});
}

CConversion ConvertReal(double value, const CLayoutEntry& target) {
    if (IsRealKind(target)) {
        if (target.kind == LayoutKind::Float && std::isfinite(value) &&
            static_cast<double>(static_cast<float>(value)) != value)
            return Refusal(Filled(Tr("Wert {0} ist als float nicht genau darstellbar"),
                                  {ShortestText(value)}));
        return {ShortestText(value), {}, {}};
    }
    // Infinities, NaN and fractions have no whole counterpart, and staying below 2^63 keeps the
    // cast that follows defined. 12.5 is refused; -3.0 goes on as a minus and the magnitude 3.
    if (!std::isfinite(value) || std::trunc(value) != value || std::fabs(value) >= 0x1p63)
        return Refusal(Filled(Tr("Wert {0} ist keine ganze Zahl, die {1} Bit fassen"),
                              {ShortestText(value), std::to_string(BitsOf(target))}));
    const CWhole whole{value < 0, static_cast<std::uint64_t>(std::fabs(value))};
    if (!WholeFits(target, whole))
        return Refusal(WholeBeyond(whole, target));
    return {WholeText(whole), {}, {}};
}

// A whole number that a double cannot hold exactly is refused instead of rounded: 9007199254740993
// would become 9007199254740992. For a whole target just the range is checked.
CConversion ConvertWhole(const CWhole& whole, const CLayoutEntry& target) {
    if (IsRealKind(target)) {
        const double value = whole.bNegative ? -static_cast<double>(whole.nMagnitude)
                                             : static_cast<double>(whole.nMagnitude);
        const bool bExact = static_cast<std::uint64_t>(std::fabs(value)) == whole.nMagnitude &&
                            std::fabs(value) < 0x1p64;
        if (!bExact)
            return Refusal(Filled(Tr("Wert {0} ist als Gleitkommazahl nicht genau darstellbar"),
                                  {WholeText(whole)}));
        return ConvertReal(value, target);
    }
    if (!WholeFits(target, whole))
        return Refusal(WholeBeyond(whole, target));
    return {WholeText(whole), {}, {}};
}

// An enumeration goes by its enumerator's name: the new firmware may number them anew.
CConversion ConvertNamed(const CWhole& whole, const CLayoutEntry& source,
                         const CLayoutEntry& target) {
    const std::int64_t nValue = whole.bNegative ? -static_cast<std::int64_t>(whole.nMagnitude)
                                                : static_cast<std::int64_t>(whole.nMagnitude);
    const CLayoutEnumerator* pOld = EnumeratorOfValue(source, nValue);
    // A value without a name is refused even if the new entry would hold the number, since nothing
    // tells what it meant.
    if (!pOld)
        return Refusal(
            Filled(Tr("Wert {0} hat in der alten Firmware keinen Namen"), {WholeText(whole)}));
    // Without names on the new side there is nothing to match, and the number itself is carried.
    if (!HasNames(target))
        return ConvertWhole(whole, target);
    const CLayoutEnumerator* pNew = EnumeratorNamed(target, pOld->strName);
    if (!pNew)
        return Refusal(Filled(Tr("{0} gibt es in der neuen Firmware nicht mehr"), {pOld->strName}));
    // If a name stood for 2 and now stands for 5, 5 is stored and the note tells of the change.
    // The new number must still fit the new entry's width.
    CConversion conversion = ConvertWhole(
        CWhole{pNew->nValue < 0,
               static_cast<std::uint64_t>(pNew->nValue < 0 ? -pNew->nValue : pNew->nValue)},
        target);
    if (conversion.strRefusal.empty() && pNew->nValue != pOld->nValue)
        conversion.strNote =
            Filled(Tr("{0}: Wert {1} → {2}"),
                   {pOld->strName, std::to_string(pOld->nValue), std::to_string(pNew->nValue)});
    return conversion;
}

// Through both scales: what the engineer set stays what the new firmware means.
CConversion ConvertPhysical(const CLayoutEntry& source, std::span<const std::uint8_t> bytes,
                            const CLayoutEntry& target) {
    // Scale and unit are compared first, and the checks that follow run from the clearest conflict
    // down. Two different named units are refused even when the scales agree. One missing unit is
    // tolerated with the same scale, where the raw number keeps its meaning.
    const bool bSameScale = source.physical.Factor() == target.physical.Factor() &&
                            source.physical.Offset() == target.physical.Offset();
    const std::string& strOld = source.physical.strUnit;
    const std::string& strNew = target.physical.strUnit;
    if (!strOld.empty() && !strNew.empty() && strOld != strNew)
        return Refusal(Filled(Tr("Einheit „{0}“ ist jetzt „{1}“"), {strOld, strNew}));
    // A layout made afresh from the firmware lacks the unit and scale added by hand: the
    // raw value still means the same where the scale is the same, and nothing is known
    // where it is not.
    if (strOld != strNew && !bSameScale)
        return Refusal(
            strNew.empty()
                ? Filled(Tr("das neue Layout nennt keine Einheit (alt: „{0}“)"), {strOld})
                : Filled(Tr("das alte Layout nennt keine Einheit (neu: „{0}“)"), {strNew}));
    // Here the units agree or the scale does, so this catches layouts of which one gives a scale
    // that the other lacks.
    if (source.physical.IsScaled() != target.physical.IsScaled() && !bSameScale)
        return Refusal(target.physical.IsScaled() ? Tr("das alte Layout gibt keine Skala")
                                                  : Tr("das neue Layout gibt keine Skala"));
    const std::optional<double> physical = LayoutPhysicalValue(source, bytes);
    if (!physical)
        return Refusal(Tr("kein Zahlenwert"));
    // Inverts the new scale: a physical 25 with factor 0.5 and offset 0 is raw 50. With factor 2
    // it is 12.5, which a whole target stores as 13 with a note.
    const double raw = (*physical - target.physical.Offset()) / target.physical.Factor();
    const CRawRange range = RawRangeOf(target);
    const double stored = range.bWhole ? std::round(raw) : raw;
    CConversion conversion = range.bWhole ? ConvertReal(stored, target) : ConvertReal(raw, target);
    // The tolerance keeps noise from the division out of the notes: 249.99999999999997 is stored
    // as 250 silently. It grows with the value, but does not shrink below 1e-9 for small ones.
    if (range.bWhole && std::fabs(stored - raw) > 1e-9 * std::max(1.0, std::fabs(raw)))
        conversion.strNote = Tr("auf den nächsten Rohwert gerundet");
    else if (strOld != strNew)
        conversion.strNote = strNew.empty()
                                 ? Filled(Tr("Einheit „{0}“ fehlt im neuen Layout"), {strOld})
                                 : Filled(Tr("Einheit „{0}“ neu im Layout"), {strNew});
    return conversion;
}

// The route depends on the entries: two numbers of which at least one is scaled go through the
// physical value, a float or double through ConvertReal, an entry with enumerators through its
// names, and the rest as a plain whole number.
CConversion ConvertNumber(const CLayoutEntry& source, std::span<const std::uint8_t> bytes,
                          const CLayoutEntry& target) {
    if (source.IsNumber() && target.IsNumber() &&
        (source.physical.IsScaled() || target.physical.IsScaled()))
        return ConvertPhysical(source, bytes, target);
    const std::string strRaw = LayoutRawValue(source, bytes).strText;
    if (IsRealKind(source)) {
        double value = 0;
        const auto [pEnd, error] =
            std::from_chars(strRaw.data(), strRaw.data() + strRaw.size(), value);
        // from_chars also reads "nan" and "inf", so these pass here, and ConvertReal refuses them
        // for a whole target.
        if (error != std::errc())
            return Refusal(Filled(Tr("Wert „{0}“ nicht lesbar"), {strRaw}));
        return ConvertReal(value, target);
    }
    const std::optional<CWhole> whole = ParseWhole(strRaw);
    if (!whole)
        return Refusal(Filled(Tr("Wert „{0}“ nicht lesbar"), {strRaw}));
    if (HasNames(source))
        return ConvertNamed(*whole, source, target);
    return ConvertWhole(*whole, target);
}

CWhole WholeOf(std::int64_t nValue) {
    // The magnitude is formed in unsigned arithmetic, -3 giving 3, because the least int64 has no
    // positive counterpart in its own type.
    return nValue < 0 ? CWhole{true, ~static_cast<std::uint64_t>(nValue) + 1}
                      : CWhole{false, static_cast<std::uint64_t>(nValue)};
}

// Sign and magnitude both count, so -1 stays apart from 18446744073709551615, although the two
// share their bits in 64-bit storage.
bool SameWhole(const CWhole& a, const CWhole& b) {
    return a.bNegative == b.bNegative && a.nMagnitude == b.nMagnitude;
}

// The number an image holds in an entry; nothing where the image ends before it.
std::optional<CWhole> WholeIn(const CLayoutEntry& entry, std::span<const std::uint8_t> image) {
    // An entry that the image holds only in part is not read at all, since the missing bytes would
    // make up a number.
    if (std::size_t{entry.nAddress} + entry.nBytes > image.size())
        return std::nullopt;
    return ParseWhole(LayoutRawValue(entry, image.subspan(entry.nAddress, entry.nBytes)).strText);
}

// The present name goes before the former ones, so an entry that still bears it wins over one that
// had been renamed.
const CLayoutEntry* EntryNamedOrFormerly(const CLayout& layout, const CLayoutEntry& entry) {
    if (const CLayoutEntry* pFound = layout.FindByName(entry.strName))
        return pFound;
    for (const std::string& strFormer : FormerNames(entry))
        if (const CLayoutEntry* pFound = layout.FindByName(strFormer))
            return pFound;
    return nullptr;
}

// The state of one migration. MakeImage comes first, because NewBytes cuts its spans from the
// image; then Migrate runs for each new entry, and Finish once at the end. The maps and the result
// point into the two layouts, which must therefore outlive them.
struct CMigrator {
    // Declared ahead of the versions, as members are initialised in this order and the versions
    // are read through it.
    const CMigrationInput& input;
    CMigration migration;
    std::map<std::string, const CLayoutEntry*, std::less<>> oldByName;
    // Old entries that a new one has claimed, whether or not the value could be carried; Finish
    // reports the others as dropped.
    std::set<const CLayoutEntry*> taken;

    std::optional<CLayoutVersion> oldVersion;
    std::optional<CLayoutVersion> newVersion;

    explicit CMigrator(const CMigrationInput& input_)
        : input(input_), oldVersion(LayoutVersionOf(*input.pOld)),
          newVersion(LayoutVersionOf(*input.pNew)) {
        // emplace keeps the first entry of a name and ignores later ones.
        for (const CLayoutEntry& entry : input.pOld->entries)
            oldByName.emplace(entry.strName, &entry);
    }

    std::span<const std::uint8_t> OldBytes(const CLayoutEntry& entry) const {
        // An entry beyond the old image gives an empty span, and one crossing its end the part
        // that exists.
        if (entry.nAddress >= input.oldImage.size())
            return {};
        return input.oldImage.subspan(
            entry.nAddress,
            std::min<std::size_t>(entry.nBytes, input.oldImage.size() - entry.nAddress));
    }
    // Has no bounds check of its own: it relies on MakeImage having sized the image for the
    // entries of the new layout.
    std::span<std::uint8_t> NewBytes(const CLayoutEntry& entry) {
        return std::span(migration.image).subspan(entry.nAddress, entry.nBytes);
    }

    // Follows the same order as EntryNamedOrFormerly, with the present name first, but through the
    // map, as it is asked for each new entry.
    const CLayoutEntry* OldOf(const CLayoutEntry& entry) const {
        if (const auto found = oldByName.find(entry.strName); found != oldByName.end())
            return found->second;
        for (const std::string& strFormer : FormerNames(entry))
            if (const auto found = oldByName.find(strFormer); found != oldByName.end())
                return found->second;
        return nullptr;
    }

    void MakeImage() {
        std::size_t nSize = input.defaults.empty() ? input.nNewSize : input.defaults.size();
        // Grows the image to the furthest entry: defaults of 512 bytes and an entry of 4 bytes at
        // 510 make 514, of which the last two stay 0xFF.
        for (const CLayoutEntry& entry : input.pNew->entries)
            nSize = std::max<std::size_t>(nSize, std::size_t{entry.nAddress} + entry.nBytes);
        migration.image.assign(nSize, 0xFF);
        std::copy(input.defaults.begin(), input.defaults.end(), migration.image.begin());
    }

    CConversion Convert(const CLayoutEntry& source, const CLayoutEntry& target) {
        const std::span<const std::uint8_t> bytes = OldBytes(source);
        if ((source.kind == LayoutKind::Text) != (target.kind == LayoutKind::Text))
            return Refusal(Filled(Tr("Art geändert: {0} → {1}"),
                                  {LayoutKindName(source.kind), LayoutKindName(target.kind)}));
        // Migrate sends text to CarryText before it gets here, so this empty result is not stored
        // for such a pair.
        if (source.kind == LayoutKind::Text)
            return {};
        return ConvertNumber(source, bytes, target);
    }

    // Text goes byte by byte up to its end; a shorter field keeps what fits and its NUL.
    void CarryText(const CLayoutEntry& source, const CLayoutEntry& target, CMigrationLine& line) {
        const std::span<const std::uint8_t> bytes = OldBytes(source);
        const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
        std::vector<std::uint8_t> text(bytes.begin(), end);
        // One byte is set aside for the NUL: "HELLO" in a field of 4 bytes has room for 3 and
        // becomes "HEL". A field of no bytes has no room, and the test keeps the subtraction from
        // wrapping.
        const std::size_t nRoom = target.nBytes == 0 ? 0 : target.nBytes - 1;
        std::vector<std::uint8_t> stored(target.nBytes, 0);
        const bool bSame = source.nBytes == target.nBytes;
        // With equal sizes the whole field is copied, including what lies behind the NUL and a
        // text that fills the field without one. Otherwise the rest of the new field is zero.
        if (bSame)
            std::copy(bytes.begin(), bytes.end(), stored.begin());
        else
            std::copy_n(text.begin(), std::min(nRoom, text.size()), stored.begin());
        std::copy(stored.begin(), stored.end(), NewBytes(target).begin());
        if (!bSame) {
            line.fate = MigrationFate::Converted;
            line.strNote =
                text.size() > nRoom
                    ? Filled(Tr("Text auf {0} Zeichen gekürzt"), {std::to_string(nRoom)})
                    : Filled(Tr("Text von {0} auf {1} Bytes"),
                             {std::to_string(source.nBytes), std::to_string(target.nBytes)});
        }
    }

    // Called before anything is written to the entry, so the new image keeps its default bytes
    // there. With bForce that counts as a default and no longer refuses the migration, and the
    // line is marked as forced.
    void Refuse(CMigrationLine& line, std::string strReason) {
        line.fate = input.bForce ? MigrationFate::Defaulted : MigrationFate::Refused;
        line.bForced = input.bForce;
        line.strNote = std::move(strReason);
    }

    // The new image states the new layout's version, whatever the old one held: the old
    // version variable (by its role, else by name) is its old value.
    void MigrateVersion(const CLayoutEntry& target, std::int64_t nVersion) {
        CMigrationLine line;
        line.strNewName = target.strName;
        const CLayoutEntry* pSource = oldVersion ? oldVersion->pEntry : OldOf(target);
        if (pSource) {
            // Claimed here as well, or the old version variable would be listed as dropped
            // although this line reports it.
            taken.insert(pSource);
            line.strOldName = pSource->strName;
            line.strOldValue = LayoutValueText(*pSource, OldBytes(*pSource));
        }
        const CLayoutVerdict verdict =
            ReadLayoutRawText(target, NewBytes(target), std::to_string(nVersion));
        if (!verdict.Accepted()) {
            Refuse(line, verdict.strReason);
            migration.lines.push_back(std::move(line));
            return;
        }
        std::copy(verdict.bytes.begin(), verdict.bytes.end(), NewBytes(target).begin());
        const std::optional<CWhole> old =
            pSource ? WholeIn(*pSource, input.oldImage) : std::optional<CWhole>();
        // Carried needs the same number in the same size. Without an old entry the version counts
        // as defaulted, although the new layout's number has been written.
        line.fate = !pSource ? MigrationFate::Defaulted
                    : old && SameWhole(*old, WholeOf(nVersion)) && pSource->nBytes == target.nBytes
                        ? MigrationFate::Carried
                        : MigrationFate::Converted;
        line.strNote =
            Filled(Tr("Layout-Version {0} des neuen Layouts"), {std::to_string(nVersion)});
        migration.lines.push_back(std::move(line));
    }

    void Migrate(const CLayoutEntry& target) {
        // Compared by address, so the target has to be the element of the new layout itself and
        // not a copy.
        if (newVersion && newVersion->pEntry == &target) {
            MigrateVersion(target, newVersion->nVersion);
            return;
        }
        CMigrationLine line;
        line.strNewName = target.strName;
        // The value waits for Finish, because entries not yet migrated may still change the bytes
        // it covers.
        if (target.IsChecksum()) {
            line.fate = MigrationFate::Converted;
            line.strNote = Tr("Prüfsumme über die neuen Bytes berechnet");
            migration.lines.push_back(std::move(line));
            return;
        }
        const CLayoutEntry* pSource = OldOf(target);
        if (pSource)
            taken.insert(pSource);
        // An old checksum is not taken as a source, as its number says something about the old
        // bytes and is no setting.
        if (!pSource || pSource->IsChecksum()) {
            line.fate = MigrationFate::Defaulted;
            line.strNote = input.defaults.empty()
                               ? Tr("fehlt in der alten Firmware; ungeschrieben (0xFF)")
                               : Tr("fehlt in der alten Firmware; Werkswert");
            migration.lines.push_back(std::move(line));
            return;
        }
        line.strOldName = pSource->strName;
        line.strOldValue = LayoutValueText(*pSource, OldBytes(*pSource));
        if (!target.IsShown()) {
            // Another alternative of a union lies on the bytes its first one receives.
            line.fate = MigrationFate::Converted;
            line.strNote = Tr("Union: liegt auf den Bytes ihres ersten Zweigs");
            migration.lines.push_back(std::move(line));
            return;
        }
        if (pSource->kind == LayoutKind::Text && target.kind == LayoutKind::Text) {
            CarryText(*pSource, target, line);
            migration.lines.push_back(std::move(line));
            return;
        }
        const CConversion conversion = Convert(*pSource, target);
        if (!conversion.strRefusal.empty()) {
            Refuse(line, conversion.strRefusal);
            migration.lines.push_back(std::move(line));
            return;
        }
        // The rules judge the raw text against the bytes already in place, and nothing is written
        // until they accept it; a refusal leaves the defaults untouched.
        const CLayoutVerdict verdict =
            ReadLayoutRawText(target, NewBytes(target), conversion.strRaw);
        if (!verdict.Accepted()) {
            Refuse(line, verdict.strReason);
            migration.lines.push_back(std::move(line));
            return;
        }
        std::copy(verdict.bytes.begin(), verdict.bytes.end(), NewBytes(target).begin());
        // Compares what gives the bytes their meaning. Name and address are left out, so a value
        // that merely moved still counts as carried, while a changed byte order makes it converted
        // even if the number is the same.
        const bool bSameType = pSource->kind == target.kind && pSource->nBytes == target.nBytes &&
                               pSource->bLittleEndian == target.bLittleEndian &&
                               pSource->IsSigned() == target.IsSigned() &&
                               pSource->nBitWidth == target.nBitWidth &&
                               pSource->enumerators == target.enumerators &&
                               pSource->physical.Factor() == target.physical.Factor() &&
                               pSource->physical.Offset() == target.physical.Offset();
        line.fate = bSameType && conversion.strNote.empty() ? MigrationFate::Carried
                                                            : MigrationFate::Converted;
        line.strNote = conversion.strNote;
        migration.lines.push_back(std::move(line));
    }

    void Finish() {
        // These pointers lead into the new layout, which the caller must keep as long as the
        // result is used.
        for (const CLayoutEntry& target : input.pNew->entries)
            if (target.IsChecksum())
                migration.recomputed.push_back(&target);
        // The order matters: the checksums need the migrated bytes, and the new values are put
        // into words only afterwards, so that the lines show the final checksums and unions.
        RecomputeAllChecksums(*input.pNew, migration.image);
        for (CMigrationLine& line : migration.lines)
            if (const CLayoutEntry* pTarget = input.pNew->FindByName(line.strNewName))
                line.strNewValue = LayoutValueText(*pTarget, NewBytes(*pTarget));
        for (const CLayoutEntry& source : input.pOld->entries) {
            // Old checksums are left out of the dropped entries, since they carry no value of
            // their own that could be lost.
            if (taken.contains(&source) || source.IsChecksum())
                continue;
            CMigrationLine line;
            line.fate = MigrationFate::Dropped;
            line.strOldName = source.strName;
            line.strOldValue = LayoutValueText(source, OldBytes(source));
            line.strNote = Tr("fehlt in der neuen Firmware");
            migration.lines.push_back(std::move(line));
        }
    }
};

} // namespace

const char* MigrationFateText(MigrationFate fate) {
    // The table holds texts merely marked for translation, so Tr is applied here, in the language
    // set at the time of the call.
    for (const CFateNames& names : kFateNames)
        if (names.fate == fate)
            return Tr(names.pszText);
    return "";
}

const char* MigrationFateKey(MigrationFate fate) {
    for (const CFateNames& names : kFateNames)
        if (names.fate == fate)
            return names.pszKey;
    return "";
}

bool CMigration::IsRefused() const {
    return !strRefusal.empty() ||
           std::any_of(lines.begin(), lines.end(), [](const CMigrationLine& line) {
               // Forced lines are marked as defaulted by Refuse, so they do not count here.
               return line.fate == MigrationFate::Refused;
           });
}

// Gives a reason when an image and its layout disagree about the version, and an empty string
// otherwise. A version in the old layout must be the one the old image holds; the default image is
// checked against the new layout in the same way.
std::string LayoutVersionRefusal(const CMigrationInput& input) {
    const std::optional<CLayoutVersion> oldVersion = LayoutVersionOf(*input.pOld);
    const std::optional<CLayoutVersion> newVersion = LayoutVersionOf(*input.pNew);
    if (oldVersion) {
        const CLayoutEntry& entry = *oldVersion->pEntry;
        const std::optional<CWhole> held = WholeIn(entry, input.oldImage);
        if (!held)
            return Filled(Tr("Das alte Abbild reicht nicht bis zur Layout-Version „{0}“"),
                          {entry.strName});
        if (!SameWhole(*held, WholeOf(oldVersion->nVersion)))
            return Filled(Tr("Das alte Abbild trägt in „{0}“ die Layout-Version {1}, das alte "
                             "Layout beschreibt Version {2}: Abbild und Layout gehören zu "
                             "verschiedenen Firmware-Versionen"),
                          {entry.strName, WholeText(*held), std::to_string(oldVersion->nVersion)});
    } else if (newVersion) {
        // The old layout says nothing; an image that already states the new version is
        // the new firmware's, and reading it through the old layout would mangle it.
        if (const CLayoutEntry* pOld = EntryNamedOrFormerly(*input.pOld, *newVersion->pEntry))
            if (const std::optional<CWhole> held = WholeIn(*pOld, input.oldImage);
                held && SameWhole(*held, WholeOf(newVersion->nVersion)))
                return Filled(Tr("Das alte Abbild trägt in „{0}“ schon die Layout-Version {1} "
                                 "des neuen Layouts"),
                              {pOld->strName, WholeText(*held)});
    }
    if (newVersion && !input.defaults.empty()) {
        const CLayoutEntry& entry = *newVersion->pEntry;
        // Defaults that end before the version variable are accepted, unlike an old image that is
        // too short: MigrateVersion writes the number anyway.
        if (const std::optional<CWhole> held = WholeIn(entry, input.defaults);
            held && !SameWhole(*held, WholeOf(newVersion->nVersion)))
            return Filled(Tr("Das Werksabbild trägt in „{0}“ die Layout-Version {1}, das neue "
                             "Layout beschreibt Version {2}: es gehört zu einer anderen "
                             "Firmware-Version"),
                          {entry.strName, WholeText(*held), std::to_string(newVersion->nVersion)});
    }
    return {};
}

// The versions are checked before any value is read, as a wrong layout would read wrong values
// without noticing. On refusal the result carries just the reason, without lines.
CMigration MigrateImage(const CMigrationInput& input) {
    if (std::string strRefusal = LayoutVersionRefusal(input); !strRefusal.empty()) {
        CMigration refused;
        refused.strRefusal = std::move(strRefusal);
        return refused;
    }
    CMigrator migrator(input);
    migrator.MakeImage();
    // Taken by reference, because Migrate recognises the version entry by its address.
    for (const CLayoutEntry& target : input.pNew->entries)
        migrator.Migrate(target);
    migrator.Finish();
    // A member of a local object is not moved on return by itself; without std::move the image and
    // the lines would be copied.
    return std::move(migrator.migration);
}
