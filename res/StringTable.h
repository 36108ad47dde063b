#pragma once

#include <string_view>

#include <QtGlobal>

#include "res/CommandIds.h"

// The program's strings (UTF-8). A command's string is its status-bar prompt, then
// after a line break its tooltip. Commands without an entry have neither. Texts for
// people are marked for translation (context StringTable) and translated on look-up.
struct StringEntry {
    // Written as a plain number equal to a constant in res/CommandIds.h, so changing a constant
    // there does not move its row here. For example, 57600 is CommandId::kFileNew and 59137 is
    // ResourceId::kIndicatorCaps.
    int nId;
    // Split at '\n': "Druckt das aktive Dokument.\nDrucken" gives the prompt and then the tooltip
    // "Drucken". The recent-file rows, 57616 to 57631, have no line break and so no tooltip.
    std::string_view text;
};

inline constexpr StringEntry kStringTable[] = {
    {128, "Quarnelstone"},
    {130, QT_TRANSLATE_NOOP(
              "StringTable",
              "\nQuarnelstone\nQuarnelstone\nIntel-HEX-Dateien (*.hex *.eep *.ihx *.ihex)\n.hex\n"
              "Quarnelstone.Document\nQuarnelstone.Document")},
    {32771, QT_TRANSLATE_NOOP(
                "StringTable",
                "Speichert das aktuelle Format als Default-Format.\n Save as Default-Format")},
    {32773, QT_TRANSLATE_NOOP("StringTable", "Speichert das aktuelle Format.\nFormat Speichern")},
    {32774,
     QT_TRANSLATE_NOOP("StringTable", "Öffnet ein vorhandenes Format.\nFormat-Datei Öffnen")},
    {32775,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Liest die Variablen aus der ELF-Datei einer Firmware in das Format.\nFormat aus ELF "
         "laden")},
    {32776,
     QT_TRANSLATE_NOOP("StringTable",
                       "Schreibt Name, Adresse, Art und Wert jeder Variablen in eine CSV- oder "
                       "JSON-Datei.\nWerte exportieren")},
    {32777, QT_TRANSLATE_NOOP("StringTable",
                              "Liest Werte aus einer CSV- oder JSON-Datei in das Abbild, in einem "
                              "Schritt.\nWerte importieren")},
    {32778, QT_TRANSLATE_NOOP(
                "StringTable",
                "Überträgt die Werte des Abbilds nach ihren Namen auf das Layout einer neuen "
                "Firmware.\nAuf neue Firmware übertragen")},
    {32790, QT_TRANSLATE_NOOP(
                "StringTable",
                "Zeigt die Zeile einer Adresse und setzt den Fokus hinein.\nGehe zu Adresse")},
    {32791, QT_TRANSLATE_NOOP(
                "StringTable",
                "Sucht eine Variable nach ihrem Namen, Bytes nach ihren Hex-Ziffern oder einen "
                "Text.\nSuchen")},
    {32792, QT_TRANSLATE_NOOP("StringTable",
                              "Sucht das nächste Vorkommen des zuletzt Gesuchten.\nWeitersuchen")},
    {32793,
     QT_TRANSLATE_NOOP("StringTable",
                       "Sucht das vorige Vorkommen des zuletzt Gesuchten.\nRückwärts suchen")},
    {32794,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Berechnet jede falsche Prüfsumme des Layouts neu, in einem Schritt.\nPrüfsummen neu "
         "berechnen")},
    {32795, QT_TRANSLATE_NOOP(
                "StringTable",
                "Legt eine Prüfsumme im Layout fest: Algorithmus, Stelle und Bereich.\nPrüfsumme "
                "festlegen")},
    {32796,
     QT_TRANSLATE_NOOP("StringTable",
                       "Sucht eine unbekannte Prüfsumme im Abbild und bietet an, sie festzulegen.\n"
                       "Prüfsumme suchen")},
    {CommandId::kCopyAsHex,
     QT_TRANSLATE_NOOP("StringTable",
                       "Kopiert die ausgewählten Bytes als Hex-Text.\nAls Hex kopieren")},
    {CommandId::kCopyAsCArray,
     QT_TRANSLATE_NOOP("StringTable",
                       "Kopiert die ausgewählten Bytes als C-Array.\nAls C-Array kopieren")},
    {CommandId::kCopyAsHexRecords,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Kopiert die ausgewählten Bytes als Intel-HEX-Datensätze.\nAls Intel-HEX kopieren")},
    {CommandId::kCopyAsValues,
     QT_TRANSLATE_NOOP("StringTable", "Kopiert die Werte der Variablen in der Auswahl, durch "
                                      "Tabulatoren getrennt.\nWerte kopieren")},
    {32798,
     QT_TRANSLATE_NOOP("StringTable",
                       "Beschreibt die Variable mit dem Fokus: Name, Art, Einheit, Skalierung und "
                       "Grenzen.\nVariable")},
    {32800,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Vergleicht das aktive Abbild Variable für Variable mit einem anderen.\nVergleichen "
         "mit")},
    {32820, QT_TRANSLATE_NOOP("StringTable",
                              "Zeigt das Programm ab dem nächsten Start auf Deutsch.\nDeutsch")},
    {32821, QT_TRANSLATE_NOOP("StringTable",
                              "Zeigt das Programm ab dem nächsten Start auf Englisch.\nEnglish")},
    {32822,
     QT_TRANSLATE_NOOP(
         "StringTable",
         "Zeigt das Programm ab dem nächsten Start in der Sprache des Systems.\nWie das System")},
    {57344, "Quarnelstone"},
    {57345, QT_TRANSLATE_NOOP("StringTable", "Drücken Sie F1, um die Hilfe anzuzeigen.")},
    {57346,
     QT_TRANSLATE_NOOP("StringTable",
                       "Wählen Sie das Objekt aus, für das die Hilfe angezeigt werden soll.")},
    {57600, QT_TRANSLATE_NOOP("StringTable", "Erstellt ein neues Dokument.\nNeu")},
    {57601, QT_TRANSLATE_NOOP("StringTable", "Öffnet ein vorhandenes Dokument.\nÖffnen")},
    {57602, QT_TRANSLATE_NOOP("StringTable", "Schließt das aktive Dokument.\nSchließen")},
    {57603, QT_TRANSLATE_NOOP("StringTable", "Speichert das aktive Dokument.\nSpeichern")},
    {57604,
     QT_TRANSLATE_NOOP("StringTable",
                       "Speichert das aktive Dokument unter einem neuem Namen.\nSpeichern unter")},
    {57607, QT_TRANSLATE_NOOP("StringTable", "Druckt das aktive Dokument.\nDrucken")},
    {57609,
     QT_TRANSLATE_NOOP("StringTable",
                       "Zeigt das aktive Dokument so, wie es gedruckt wird.\nSeitenansicht")},
    {57616, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57617, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57618, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57619, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57620, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57621, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57622, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57623, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57624, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57625, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57626, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57627, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57628, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57629, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57630, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57631, QT_TRANSLATE_NOOP("StringTable", "Öffnet das Dokument.")},
    {57634,
     QT_TRANSLATE_NOOP("StringTable", "Kopiert die Auswahl in die Zwischenablage.\nKopieren")},
    {57635, QT_TRANSLATE_NOOP("StringTable",
                              "Überträgt die Auswahl in die Zwischenablage.\nAusschneiden")},
    {57637, QT_TRANSLATE_NOOP("StringTable", "Fügt den Inhalt der Zwischenablage ein.\nEinfügen")},
    {57643, QT_TRANSLATE_NOOP("StringTable", "Macht den letzten Vorgang rückgängig.\nRückgängig")},
    {57644, QT_TRANSLATE_NOOP(
                "StringTable",
                "Stellt den zuletzt rückgängig gemachten Vorgang wieder her.\nWiederherstellen")},
    {57648,
     QT_TRANSLATE_NOOP("StringTable",
                       "Öffnet ein weiteres Fenster für das aktive Dokument.\nNeues Fenster")},
    {57649, QT_TRANSLATE_NOOP("StringTable",
                              "Ordnet die Symbole im unteren Fensterrand an.\nSymbole anordnen")},
    {57650,
     QT_TRANSLATE_NOOP("StringTable", "Ordnet die Fenster überlappend an.\nÜberlappende Fenster")},
    {57651, QT_TRANSLATE_NOOP("StringTable",
                              "Ordnet die Fenster nebeneinander an.\nFenster nebeneinander")},
    {57653, QT_TRANSLATE_NOOP("StringTable", "Teilt das aktive Fenster in Bereiche.\nTeilen")},
    {57664, QT_TRANSLATE_NOOP("StringTable",
                              "Zeigt Programm-, Versions- und Copyrightinformationen an.\nInfo")},
    {57665, QT_TRANSLATE_NOOP(
                "StringTable",
                "Beendet die Anwendung und fordert zum Speichern der Dokumente auf.\nBeenden")},
    {57667, QT_TRANSLATE_NOOP("StringTable", "Führt die Hilfethemen auf.\nHilfethemen")},
    {57669, QT_TRANSLATE_NOOP("StringTable",
                              "Zeigt Hilfe zu Schaltflächen, Menüs und Fenstern an.\nHilfe")},
    {57670,
     QT_TRANSLATE_NOOP("StringTable", "Zeigt Hilfe zum aktuellen Vorgang oder Befehl an.\nHilfe")},
    {57680,
     QT_TRANSLATE_NOOP("StringTable", "Wechselt zum nächsten Fensterbereich.\nNächster Bereich")},
    {57681, QT_TRANSLATE_NOOP("StringTable",
                              "Wechselt zum vorherigen Fensterbereich.\nVorheriger Bereich")},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
    {59392,
     QT_TRANSLATE_NOOP("StringTable", "Blendet die Symbolleiste ein oder aus.\nSymbolleiste")},
    {59393, QT_TRANSLATE_NOOP(
                "StringTable",
                "Blendet die Statusleiste ein oder aus.\nStatusleiste ein- oder ausblenden")},
};

// Fields of the document string (id 130), in their order.
enum class DocStringField {
    // Enumerators count from 0 and equal the position of the field after splitting at '\n', so
    // adding or moving one means changing row 130 in the same way. That row starts with a line
    // break, which leaves this field without text.
    kWindowTitle,
    kDocName,
    kFileNewName,
    // Field 3, the file dialog's filter; the name patterns stand in brackets inside the text
    // itself.
    kFilterName,
    // Field 4, ".hex", written with its dot.
    kFilterExt,
    kFileTypeId,
    kFileTypeName,
};
