#include "codec/VariableRules.h"

#include "codec/PhysicalValue.h"
#include "codec/RowColumn.h"
#include "platform/Translation.h"

namespace {

// The field is named by its header, as the row shows it.
std::string BitFieldsOneByOne() {
    return Filled(Tr("Bitfelder werden einzeln im Feld „{0}“ geändert."),
                  {Tr(std::string(RowColumnHeader(kColDez)))});
}

// The one number a row's unit, scale and limits belong to; null for a bit field unit
// of several fields, which has no one value.
const CLayoutEntry* PhysicalEntryOf(RowVariables variables) {
    if (variables.size() != 1 || !variables.front().entry.IsNumber())
        return nullptr;
    return &variables.front().entry;
}

} // namespace

std::vector<const CLayoutEntry*> EntriesOf(RowVariables variables) {
    std::vector<const CLayoutEntry*> entries;
    entries.reserve(variables.size());
    for (const CVariable& variable : variables)
        entries.push_back(&variable.entry);
    return entries;
}

bool IsBitFieldUnit(RowVariables variables) {
    return variables.size() > 1 ||
           (!variables.empty() && variables.front().entry.kind == LayoutKind::BitField);
}

std::string FullNamesOf(RowVariables variables) {
    std::string strNames;
    for (const CVariable& variable : variables) {
        if (!strNames.empty())
            strNames += ", ";
        strNames += variable.FullName();
    }
    return strNames;
}

std::string RowValueText(RowVariables variables, ConstVariableBytes bytes) {
    if (variables.empty())
        return {};
    if (!IsBitFieldUnit(variables))
        return LayoutValueText(variables.front().entry, bytes);
    return LayoutUnitText(EntriesOf(variables), bytes);
}

std::string RowValueTipText(RowVariables variables, ConstVariableBytes bytes) {
    std::string text = RowValueText(variables, bytes);
    if (variables.size() != 1)
        return text;
    const CLayoutEntry& entry = variables.front().entry;
    const CLayoutPhysical& physical = entry.physical;
    if (const CLayoutEntry* pNumber = PhysicalEntryOf(variables)) {
        // Appended piece by piece: a literal before a temporary string makes GCC 12 warn
        // of an overlap that cannot happen.
        if (physical.IsScaled()) {
            text += '\n';
            text += Filled(Tr("Rohwert: {0}"), {LayoutRawValue(*pNumber, bytes).strText});
        }
        if (physical.HasLimits()) {
            text += '\n';
            text += Filled(Tr("Grenzen: {0}"), {PhysicalLimitsText(physical)});
        }
    }
    if (!physical.strDescription.empty())
        text += "\n" + physical.strDescription;
    return text;
}

std::optional<std::string> RowHexText(RowVariables variables, ConstVariableBytes bytes) {
    if (variables.empty() || IsBitFieldUnit(variables))
        return std::nullopt;
    return LayoutHexText(variables.front().entry, bytes);
}

CLayoutVerdict ReadRowText(RowVariables variables, int nColumn, ConstVariableBytes bytes,
                           std::string_view text) {
    if (variables.empty())
        return {ValueRefusal::UnknownType, {}, Tr("Keine Variable an dieser Stelle")};
    if (nColumn == kColHex) {
        if (IsBitFieldUnit(variables))
            return {ValueRefusal::UnknownType, {}, BitFieldsOneByOne()};
        return ReadLayoutHexText(variables.front().entry, text);
    }
    if (!IsBitFieldUnit(variables))
        return ReadLayoutValueText(variables.front().entry, bytes, text);
    return ReadLayoutUnitText(EntriesOf(variables), bytes, text);
}

CLayoutVerdict StepRowVariables(RowVariables variables, ConstVariableBytes bytes, int nDirection) {
    if (variables.empty())
        return {ValueRefusal::UnknownType, {}, Tr("Keine Variable an dieser Stelle")};
    // The fields of a storage unit have no one value to step.
    if (IsBitFieldUnit(variables))
        return {ValueRefusal::NoNumber, {}, BitFieldsOneByOne()};
    return StepLayoutValue(variables.front().entry, bytes, nDirection);
}

std::string RowTypeText(RowVariables variables) {
    std::string text = LayoutTypeText(EntriesOf(variables));
    if (const CLayoutEntry* pNumber = PhysicalEntryOf(variables)) {
        if (!pNumber->physical.strUnit.empty())
            text += ", in " + pNumber->physical.strUnit;
        if (pNumber->physical.HasLimits())
            text += Filled(Tr(", Grenzen {0}"), {PhysicalLimitsText(pNumber->physical)});
    }
    return text;
}
