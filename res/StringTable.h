#pragma once

#include <string_view>

#include "res/CommandIds.h"

// The program's strings (UTF-8). A command's string is its status-bar prompt, then
// after a line break its tooltip. Commands without an entry have neither.
struct StringEntry {
    int nId;
    std::string_view text;
};

inline constexpr StringEntry kStringTable[] = {
    {128, "Quarnelstone"},
    {130, "\nQuarnelstone\nQuarnelstone\nIntel-HEX-Dateien (*.hex *.eep *.ihx *.ihex)\n.hex\n"
          "Quarnelstone.Document\nQuarnelstone.Document"},
    {32771, "Speichert das aktuelle Format als Default-Format.\n Save as Default-Format"},
    {32773, "Speichert das aktuelle Format.\nFormat Speichern"},
    {32774, "Öffnet ein vorhandenes Format.\nFormat-Datei Öffnen"},
    {32775, "Liest die Variablen aus der ELF-Datei einer Firmware in das Format.\nFormat aus ELF "
            "laden"},
    {32776, "Schreibt Name, Adresse, Art und Wert jeder Variablen in eine CSV- oder "
            "JSON-Datei.\nWerte exportieren"},
    {32777, "Liest Werte aus einer CSV- oder JSON-Datei in das Abbild, in einem "
            "Schritt.\nWerte importieren"},
    {32778, "Überträgt die Werte des Abbilds nach ihren Namen auf das Layout einer neuen "
            "Firmware.\nAuf neue Firmware übertragen"},
    {32790, "Zeigt die Zeile einer Adresse und setzt den Fokus hinein.\nGehe zu Adresse"},
    {32791, "Sucht eine Variable nach ihrem Namen, Bytes nach ihren Hex-Ziffern oder einen "
            "Text.\nSuchen"},
    {32792, "Sucht das nächste Vorkommen des zuletzt Gesuchten.\nWeitersuchen"},
    {32793, "Sucht das vorige Vorkommen des zuletzt Gesuchten.\nRückwärts suchen"},
    {32794, "Berechnet jede falsche Prüfsumme des Layouts neu, in einem Schritt.\nPrüfsummen neu "
            "berechnen"},
    {32795, "Legt eine Prüfsumme im Layout fest: Algorithmus, Stelle und Bereich.\nPrüfsumme "
            "festlegen"},
    {32796, "Sucht eine unbekannte Prüfsumme im Abbild und bietet an, sie festzulegen.\n"
            "Prüfsumme suchen"},
    {CommandId::kCopyAsHex, "Kopiert die ausgewählten Bytes als Hex-Text.\nAls Hex kopieren"},
    {CommandId::kCopyAsCArray, "Kopiert die ausgewählten Bytes als C-Array.\nAls C-Array kopieren"},
    {CommandId::kCopyAsHexRecords,
     "Kopiert die ausgewählten Bytes als Intel-HEX-Datensätze.\nAls Intel-HEX kopieren"},
    {CommandId::kCopyAsValues, "Kopiert die Werte der Variablen in der Auswahl, durch "
                               "Tabulatoren getrennt.\nWerte kopieren"},
    {32798, "Beschreibt die Variable mit dem Fokus: Name, Art, Einheit, Skalierung und "
            "Grenzen.\nVariable"},
    {32800, "Vergleicht das aktive Abbild Variable für Variable mit einem anderen.\nVergleichen "
            "mit"},
    {57344, "Quarnelstone"},
    {57345, "Drücken Sie F1, um die Hilfe anzuzeigen."},
    {57346, "Wählen Sie das Objekt aus, für das die Hilfe angezeigt werden soll."},
    {57600, "Erstellt ein neues Dokument.\nNeu"},
    {57601, "Öffnet ein vorhandenes Dokument.\nÖffnen"},
    {57602, "Schließt das aktive Dokument.\nSchließen"},
    {57603, "Speichert das aktive Dokument.\nSpeichern"},
    {57604, "Speichert das aktive Dokument unter einem neuem Namen.\nSpeichern unter"},
    {57607, "Druckt das aktive Dokument.\nDrucken"},
    {57609, "Zeigt das aktive Dokument so, wie es gedruckt wird.\nSeitenansicht"},
    {57616, "Öffnet das Dokument."},
    {57617, "Öffnet das Dokument."},
    {57618, "Öffnet das Dokument."},
    {57619, "Öffnet das Dokument."},
    {57620, "Öffnet das Dokument."},
    {57621, "Öffnet das Dokument."},
    {57622, "Öffnet das Dokument."},
    {57623, "Öffnet das Dokument."},
    {57624, "Öffnet das Dokument."},
    {57625, "Öffnet das Dokument."},
    {57626, "Öffnet das Dokument."},
    {57627, "Öffnet das Dokument."},
    {57628, "Öffnet das Dokument."},
    {57629, "Öffnet das Dokument."},
    {57630, "Öffnet das Dokument."},
    {57631, "Öffnet das Dokument."},
    {57634, "Kopiert die Auswahl in die Zwischenablage.\nKopieren"},
    {57635, "Überträgt die Auswahl in die Zwischenablage.\nAusschneiden"},
    {57637, "Fügt den Inhalt der Zwischenablage ein.\nEinfügen"},
    {57643, "Macht den letzten Vorgang rückgängig.\nRückgängig"},
    {57644, "Stellt den zuletzt rückgängig gemachten Vorgang wieder her.\nWiederherstellen"},
    {57648, "Öffnet ein weiteres Fenster für das aktive Dokument.\nNeues Fenster"},
    {57649, "Ordnet die Symbole im unteren Fensterrand an.\nSymbole anordnen"},
    {57650, "Ordnet die Fenster überlappend an.\nÜberlappende Fenster"},
    {57651, "Ordnet die Fenster nebeneinander an.\nFenster nebeneinander"},
    {57653, "Teilt das aktive Fenster in Bereiche.\nTeilen"},
    {57664, "Zeigt Programm-, Versions- und Copyrightinformationen an.\nInfo"},
    {57665, "Beendet die Anwendung und fordert zum Speichern der Dokumente auf.\nBeenden"},
    {57667, "Führt die Hilfethemen auf.\nHilfethemen"},
    {57669, "Zeigt Hilfe zu Schaltflächen, Menüs und Fenstern an.\nHilfe"},
    {57670, "Zeigt Hilfe zum aktuellen Vorgang oder Befehl an.\nHilfe"},
    {57680, "Wechselt zum nächsten Fensterbereich.\nNächster Bereich"},
    {57681, "Wechselt zum vorherigen Fensterbereich.\nVorheriger Bereich"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {59392, "Blendet die Symbolleiste ein oder aus.\nSymbolleiste"},
    {59393, "Blendet die Statusleiste ein oder aus.\nStatusleiste ein- oder ausblenden"},
};

// Fields of the document string (id 130), in their order.
enum class DocStringField {
    kWindowTitle,
    kDocName,
    kFileNewName,
    kFilterName,
    kFilterExt,
    kFileTypeId,
    kFileTypeName,
};
