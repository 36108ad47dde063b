#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/Layout.h"
#include "document/VariableDescriptor.h"

// The image's variables as one list, whatever described them: the firmware's layout
// where it has an entry, the format's descriptor everywhere else. Everything that
// shows, takes, prints, finds or compares a value reads this list, so no room above
// the core chooses between the two descriptions.

// One variable. Its typed description is a layout entry even where the format alone
// describes it, so one set of rules (codec/VariableRules.h) reads every variable.
struct CVariable {
    // Address, size, byte order, kind (the format's five types are Int, Uint, Float
    // and Double of 1, 2, 4 or 8 bytes), signedness, enumerators, bits; the full name,
    // UTF-8, as the firmware spells it, or the stored name where the format alone
    // describes the variable.
    CLayoutEntry entry;
    // The name the format file keeps for the address, Windows-1252; may be empty.
    std::string strStoredName;
    // The layout describes the variable; otherwise the descriptor at its address does.
    bool bFromLayout = false;

    std::uint32_t Address() const { return entry.nAddress; }
    std::uint32_t Bytes() const { return entry.nBytes; }
    const std::string& FullName() const { return entry.strName; }
    bool HasName() const { return !entry.strName.empty(); }
};

// Which alternative of each union the rows show, by the union's full name; a union not
// named shows its first. It is how the document is looked at, not what it holds: no
// file keeps it and no undo step records it.
using CUnionChoice = std::map<std::string, std::uint32_t, std::less<>>;

// One union as a row offers it to choose from.
struct CUnionAlternatives {
    struct Alternative {
        std::uint32_t nAlternative = 0;
        // The member's name inside the union ("value", "bits"), or the names of the
        // fields of an anonymous one ("homing, invert, dir"); UTF-8 from the firmware.
        std::string strLabel;
    };
    std::string strUnion;
    // Every alternative the layout has an entry of, in the firmware's order.
    std::vector<Alternative> alternatives;
    std::uint32_t nShown = 0;
    // The bytes its alternatives lie on.
    std::uint32_t nFirst = 0;
    std::uint32_t nEnd = 0;
    // The unions around it and the alternative of each it lies in, outermost first: it
    // is shown only while every one of them shows that alternative.
    std::vector<CLayoutUnionMember> outer;

    bool Has(std::uint32_t nAlternative) const;
    const Alternative* Shown() const;
};

// Whether the rows show the entry: outside unions, or in the chosen alternative of
// every union around it.
bool IsShownWith(const CLayoutEntry& entry, const CUnionChoice& choice);

// The kind and size the descriptor's type code gives a variable of the format's own
// type; an unknown code reads as one plain byte, as the format's rows read it.
CLayoutEntry FormatVariableEntry(const VariableDescriptor& descriptor, std::uint32_t nAddress);

class CVariableList {
public:
    CVariableList();

    // Every layout entry is a variable; so is every descriptor whose address no layout
    // entry holds and no wider variable of the format before it spans. A format
    // variable that would reach into a layout entry is cut to its own byte, a plain
    // one. Bit fields of one storage unit are one variable each.
    // Of a union, the rows show the alternative the choice names (the first where it
    // names none or one the layout lacks); the others are in All() alone.
    void Derive(const CFormatTable& table, const CLayout& layout, const CUnionChoice& choice = {});
    // What Derive would make after the descriptor at nAddress took a new name and
    // nothing else: only the names of the variables there change, so a keystroke in a
    // name cell does not make the whole list anew.
    void Rename(std::uint32_t nAddress, const VariableDescriptor& descriptor);

    // All of them in address order, bit fields of one unit by bit offset.
    const std::vector<CVariable>& All() const { return m_variables; }
    // The variables that start at nAddress: one, the bit fields of one unit, or none
    // where the address lies inside another variable or outside the image.
    std::span<const CVariable> At(std::uint32_t nAddress) const;
    // The layout variable whose bytes hold nAddress, when it starts before it: a text's
    // later characters show no variable of their own. Null otherwise.
    const CVariable* InsideLayoutVariable(std::uint32_t nAddress) const;
    // Whether the row of nAddress shows no variable of its own: a layout variable holds
    // it, or a wider type of the format at one of the seven addresses before it.
    bool IsCovered(std::uint32_t nAddress) const;
    // The variable whose bytes hold nAddress; null outside every variable.
    const CVariable* Holding(std::uint32_t nAddress) const;
    // The first variable with this full name; null when none has it.
    const CVariable* FindByName(std::string_view strFullName) const;
    // Whether a row shows the variable: false for a union's other alternatives.
    bool IsShown(const CVariable& variable) const { return IsShownWith(variable.entry, m_choice); }

    // The choice Derive took, without the unions and alternatives the layout lacks.
    const CUnionChoice& Choice() const { return m_choice; }
    // The unions whose bytes hold nAddress and that a row shows, outermost first: a
    // union inside an alternative not shown is not offered.
    std::vector<const CUnionAlternatives*> UnionsAround(std::uint32_t nAddress) const;
    const CUnionAlternatives* FindUnion(std::string_view strUnion) const;

private:
    bool IsShown(const CLayoutEntry& entry) const { return IsShownWith(entry, m_choice); }

    std::vector<CVariable> m_variables;
    // By address: the index of the first variable starting there and how many do.
    std::vector<std::uint32_t> m_firstAt;
    std::vector<std::uint16_t> m_countAt;
    // By address: the index of the variable holding it, kNone for none.
    std::vector<std::uint32_t> m_heldBy;
    std::vector<bool> m_covered;
    CUnionChoice m_choice;
    // Every union of the layout, in the order their first entries come.
    std::vector<CUnionAlternatives> m_unions;
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
};
