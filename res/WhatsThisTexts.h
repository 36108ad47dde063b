/*
 * Supplies the German help texts for the form's controls, the menu commands and the columns of a
 * variable row as compile-time tables. Two tables pair each text with an id, so a reader searches
 * them by number; the third has no ids, and a text's position there is its column number, counted
 * from 0. QT_TRANSLATE_NOOP leaves the literal as it stands and only marks it for Qt's translation
 * tools. Translation therefore happens at the point of use, with the context WhatsThis and exactly
 * this text as the key, so a reworded entry no longer matches its old translation until the
 * translation files follow.
 */
#pragma once

#include <string_view>

#include <QtGlobal>

#include "res/CommandIds.h"

// Short texts of the "what is this" mode (Shift+F1), by control id of the form and by
// column of the variable rows. A help page name goes with each, for F1. Marked for
// translation (context WhatsThis), translated where they are put on the controls.
struct WhatsThisEntry {
    // What the number means depends on the table: a control id of the form in kFormWhatsThis, a
    // command id in kCommandWhatsThis. An id written as a plain number is tied to its control or
    // command by value alone, so renumbering that elsewhere still compiles and leaves the text on
    // the wrong id or on none. Gaps occur: 1012 follows 1010, and a search for 1011 finds nothing.
    // The row columns do without this field: index 0 is Name, 3 is Add, 13 is dez and 14 is hex,
    // so a text inserted in the middle shifts those after it.
    int nId;
    // Views a whole string literal, which lives as long as the program, so an entry can be copied
    // freely. The literal's terminating null follows the viewed characters; Qt's translate takes a
    // plain char pointer and relies on it, so a view of part of a literal would be read on to the
    // literal's end. The text is Qt rich text: a bold caption, a line break, then the explanation.
    // A literal less-than sign or ampersand therefore has to be written as an entity. The umlauts
    // need literals compiled as UTF-8, because translate decodes its source text that way.
    std::string_view text;
};

// Ids 1004 to 1010 share one text and thus one translation; rewording a single one splits them.
// Size and start address have a decimal and a hexadecimal entry each, so their limits must agree:
// 4096 is 0x1000. By these texts, a start of 3840 (0x0F00) with a size of 512 would reach 0x10FF,
// and just the 256 bytes up to 0x0FFF are stored. Such figures, like the page step of 32, are
// prose and follow no constant; a change of the limits has to be repeated here. Adjacent literal
// pieces join without a gap, so the space between two words must stand inside one of them.
inline constexpr WhatsThisEntry kFormWhatsThis[] = {
    {1000, QT_TRANSLATE_NOOP(
               "WhatsThis",
               "<b>HEX-Text</b><br>Das Abbild als Intel-HEX, wie es gespeichert wird. Er folgt "
               "jeder Änderung sofort und kann hier nicht bearbeitet werden.")},
    {1001, QT_TRANSLATE_NOOP(
               "WhatsThis",
               "<b>Seiten-Bildlaufleiste</b><br>Blättert die Variablenzeilen um 32 Adressen weiter "
               "oder zurück.")},
    {1002, QT_TRANSLATE_NOOP(
               "WhatsThis",
               "<b>Size Dec</b><br>Anzahl der Bytes ab der Startadresse, die gespeichert werden "
               "(dezimal, bis 4096); über 0x0FFF hinaus entfällt der Rest.")},
    {1003, QT_TRANSLATE_NOOP(
               "WhatsThis",
               "<b>Size Hex</b><br>Anzahl der Bytes ab der Startadresse, die gespeichert werden "
               "(hexadezimal, bis 1000); über 0x0FFF hinaus entfällt der Rest.")},
    {1004,
     QT_TRANSLATE_NOOP("WhatsThis", "<b>Bytes/Col</b><br>Anzahl der Datenbytes je HEX-Zeile.")},
    {1005,
     QT_TRANSLATE_NOOP("WhatsThis", "<b>Bytes/Col</b><br>Anzahl der Datenbytes je HEX-Zeile.")},
    {1006,
     QT_TRANSLATE_NOOP("WhatsThis", "<b>Bytes/Col</b><br>Anzahl der Datenbytes je HEX-Zeile.")},
    {1007,
     QT_TRANSLATE_NOOP("WhatsThis", "<b>Bytes/Col</b><br>Anzahl der Datenbytes je HEX-Zeile.")},
    {1008,
     QT_TRANSLATE_NOOP("WhatsThis", "<b>Bytes/Col</b><br>Anzahl der Datenbytes je HEX-Zeile.")},
    {1009,
     QT_TRANSLATE_NOOP("WhatsThis", "<b>Bytes/Col</b><br>Anzahl der Datenbytes je HEX-Zeile.")},
    {1010,
     QT_TRANSLATE_NOOP("WhatsThis", "<b>Bytes/Col</b><br>Anzahl der Datenbytes je HEX-Zeile.")},
    {1012, QT_TRANSLATE_NOOP(
               "WhatsThis",
               "<b>Start Add</b><br>Erste Adresse des Abbilds, die gespeichert wird (dezimal); die "
               "Bytes davor stehen nicht in der Datei. Ab 4096 wird nichts gespeichert; "
               "Adresserweiterungs-Sätze werden nicht geschrieben.")},
    {1013, QT_TRANSLATE_NOOP(
               "WhatsThis",
               "<b>Start Add</b><br>Erste Adresse des Abbilds, die gespeichert wird "
               "(hexadezimal); die Bytes davor stehen nicht in der Datei. Ab 0x1000 wird nichts "
               "gespeichert; Adresserweiterungs-Sätze werden nicht geschrieben.")},
};

// Texts of menu commands, by command id.
inline constexpr WhatsThisEntry kCommandWhatsThis[] = {
    {32775,
     QT_TRANSLATE_NOOP(
         "WhatsThis",
         "<b>Format aus ELF laden</b><br>Liest Namen, Adressen und Typen der Variablen im "
         "Abschnitt .eeprom aus der ELF-Datei einer mit -g übersetzten Firmware und trägt sie "
         "in das Format ein. Adressen außerhalb des Abschnitts bleiben, wie sie sind. Was sich "
         "nicht beschreiben lässt, zeigt der Bericht danach.")},
    {32776, QT_TRANSLATE_NOOP(
                "WhatsThis",
                "<b>Werte exportieren</b><br>Schreibt jede benannte Variable mit Name, Adresse, "
                "Art und Wert in eine CSV-Datei (oder, mit der Endung .json, in eine JSON-Datei), "
                "so wie quarnelstone-cli vars --csv und --json sie schreiben.")},
    {32777,
     QT_TRANSLATE_NOOP(
         "WhatsThis",
         "<b>Werte importieren</b><br>Liest die Werte einer solchen Datei (nur die Spalten "
         "name und value zählen) und setzt jeden, der passt, wie die Zellen ihn nehmen. "
         "Alles zusammen ist ein Schritt, den Rückgängig zurücknimmt; der Bericht nennt, was "
         "sich geändert hat und was abgelehnt wurde.")},
    {32778,
     QT_TRANSLATE_NOOP(
         "WhatsThis",
         "<b>Auf neue Firmware übertragen</b><br>Nimmt jeden Wert des Abbilds nach seinem "
         "vollen Namen (oder einem Namen unter „formerly“) in das Layout einer neuen Firmware "
         "mit, aus ihrer ELF-Datei oder einem Format mit Layout. Der Bericht nennt vorher das "
         "Schicksal jeder Variablen, die abgelehnten zuerst; übertragen ist es ein Schritt, den "
         "Rückgängig samt Format und Layout zurücknimmt.")},
    {32790, QT_TRANSLATE_NOOP(
                "WhatsThis",
                "<b>Gehe zu Adresse</b><br>Blättert zur Seite einer Adresse und setzt den Fokus in "
                "ihre Zeile. Die Adresse wird hexadezimal (wie in der Spalte Add, 0x davor ist "
                "erlaubt) oder dezimal eingegeben und muss im Abbild liegen (0000 bis 0FFF).")},
    {32791, QT_TRANSLATE_NOOP(
                "WhatsThis",
                "<b>Suchen</b><br>Sucht ab der Zeile mit dem Fokus, wahlweise nach dem Namen "
                "einer Variablen (oder einem Teil davon; Groß- und Kleinschreibung zählen nicht), "
                "nach Bytes in Hex-Ziffern (<tt>DE AD</tt> oder <tt>dead</tt>) oder nach einem "
                "Text, der wie in der Zeichenspalte in Windows-1252 steht. Gefundene Bytes werden "
                "ausgewählt. Am Ende des Abbilds geht die Suche am Anfang weiter; die Statusleiste "
                "sagt es.")},
    {32792,
     QT_TRANSLATE_NOOP("WhatsThis",
                       "<b>Weitersuchen</b><br>Sucht das nächste Vorkommen des zuletzt Gesuchten: "
                       "Name, Bytes oder Text (F3).")},
    {32793,
     QT_TRANSLATE_NOOP(
         "WhatsThis", "<b>Rückwärts suchen</b><br>Sucht das vorige Vorkommen des zuletzt Gesuchten "
                      "(Umschalt+F3).")},
    {32794,
     QT_TRANSLATE_NOOP(
         "WhatsThis",
         "<b>Prüfsummen neu berechnen</b><br>Schreibt jede Prüfsumme des Layouts, die nicht "
         "zu den Bytes passt, die sie abdeckt, neu: ein Schritt, den Rückgängig zurücknimmt. "
         "Beim Öffnen wird eine falsche Prüfsumme nur gemeldet, nie von selbst berichtigt.")},
    {32795, QT_TRANSLATE_NOOP(
                "WhatsThis",
                "<b>Prüfsumme festlegen</b><br>Legt für die Variable mit dem Fokus eine Prüfsumme "
                "im Layout fest: Algorithmus aus dem Katalog, Stelle und die Bytes, die sie "
                "abdeckt. Ein Schritt, den Rückgängig zurücknimmt.")},
    {32796, QT_TRANSLATE_NOOP(
                "WhatsThis",
                "<b>Prüfsumme suchen</b><br>Probiert jeden Algorithmus des Katalogs über jeden "
                "Bereich und jede Stelle des Abbilds und nennt die plausibelste Prüfsumme, die "
                "passt. Auf Wunsch wird sie im Layout festgelegt: ein Schritt, den Rückgängig "
                "zurücknimmt.")},
    {CommandId::kCopyAsHex,
     QT_TRANSLATE_NOOP(
         "WhatsThis",
         "<b>Kopieren als Hex</b><br>Die ausgewählten Bytes (ohne Auswahl die der Variablen mit "
         "dem Fokus) als Hex-Text, zwei Ziffern je Byte: <tt>00 00 1A 42</tt>.")},
    {CommandId::kCopyAsCArray,
     QT_TRANSLATE_NOOP(
         "WhatsThis",
         "<b>Kopieren als C-Array</b><br>Die ausgewählten Bytes als C-Array, nach der ersten "
         "Adresse benannt: <tt>const unsigned char eeprom_0019[4] = {...};</tt>.")},
    {CommandId::kCopyAsHexRecords,
     QT_TRANSLATE_NOOP(
         "WhatsThis",
         "<b>Kopieren als Intel-HEX-Datensätze</b><br>Die ausgewählten Bytes als Datensätze, wie "
         "das Programm sie speichert (mit der Zeilenlänge des Dokuments), und dem Endedatensatz.")},
    {CommandId::kCopyAsValues,
     QT_TRANSLATE_NOOP(
         "WhatsThis",
         "<b>Kopieren als Werte der Variablen</b><br>Jede benannte Variable, die ein Byte in der "
         "Auswahl hat, mit Name, Adresse, Art, Wert und Rohwert, durch Tabulatoren getrennt, wie "
         "quarnelstone-cli vars sie auflistet.")},
    {32798, QT_TRANSLATE_NOOP(
                "WhatsThis",
                "<b>Variable</b><br>Zeigt und ändert die Beschreibung der Variablen mit dem "
                "Fokus: vollen und gespeicherten Namen, Art, Größe, Byte-Reihenfolge, Vorzeichen, "
                "Einheit, Faktor, Offset, Grenzen, Nachkommastellen, Beschreibung und "
                "Aufzählungswerte. Eine Änderung ist eine Änderung des Formats und lässt sich "
                "rückgängig machen.")},
    {32800, QT_TRANSLATE_NOOP(
                "WhatsThis",
                "<b>Vergleichen mit</b><br>Vergleicht das aktive Abbild (A) mit einem offenen "
                "Dokument oder einer Datei (B), gelesen mit den Variablen von A. Die Liste zeigt "
                "beide Werte, die Zeilen von A markieren, was abweicht, und „Nach A übernehmen“ "
                "holt Werte aus B.")},
};

// One text per row column, left to right.
inline constexpr std::string_view kRowColumnWhatsThis[] = {
    QT_TRANSLATE_NOOP(
        "WhatsThis",
        "<b>Name</b><br>Name der Variablen an dieser Adresse, höchstens 11 Zeichen. Er gehört "
        "zum Format, nicht zur HEX-Datei."),
    QT_TRANSLATE_NOOP(
        "WhatsThis",
        "<b>+</b><br>Erhöht den Wert der Variablen um eins, in ihrem Typ. Ein Schritt über "
        "den Wertebereich hinaus wird mit einem Signalton abgewiesen; jeder Klick ist ein "
        "eigener Schritt zum Rückgängigmachen."),
    QT_TRANSLATE_NOOP(
        "WhatsThis",
        "<b>-</b><br>Verringert den Wert der Variablen um eins, in ihrem Typ. Ein Schritt "
        "unter den Wertebereich wird mit einem Signalton abgewiesen; jeder Klick ist ein "
        "eigener Schritt zum Rückgängigmachen."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>Add</b><br>Adresse der Zeile im EEPROM (hexadezimal)."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>8</b><br>Die Variable ist 1 Byte groß."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>16</b><br>Die Variable ist 2 Bytes groß."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>32</b><br>Die Variable ist 4 Bytes groß."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>fl</b><br>Gleitkommazahl (nur anzeigen)."),
    QT_TRANSLATE_NOOP("WhatsThis",
                      "<b>db</b><br>Gleitkommazahl doppelter Genauigkeit (nur anzeigen)."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>s</b><br>Die Variable ist vorzeichenbehaftet."),
    QT_TRANSLATE_NOOP(
        "WhatsThis",
        "<b>E</b><br>Byte-Reihenfolge: gesetzt heißt niedrigstes Byte zuerst (Little Endian)."),
    QT_TRANSLATE_NOOP(
        "WhatsThis",
        "<b>c</b><br>Das Byte an dieser Adresse als Zeichen; ein eingegebenes Zeichen wird "
        "gespeichert."),
    QT_TRANSLATE_NOOP(
        "WhatsThis",
        "<b>c</b><br>Das Byte an dieser Adresse hexadezimal; eingeben ändert das Byte."),
    QT_TRANSLATE_NOOP(
        "WhatsThis",
        "<b>dez</b><br>Wert der Variablen dezimal; eingeben schreibt ihn in der Byte-Reihenfolge "
        "der Variablen."),
    QT_TRANSLATE_NOOP("WhatsThis",
                      "<b>hex</b><br>Wert der Variablen hexadezimal; eingeben schreibt ihn."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>BYTE</b><br>Das Byte an dieser Adresse ohne Vorzeichen."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>WORD</b><br>Zwei Bytes ab dieser Adresse ohne Vorzeichen."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>DWORD</b><br>Vier Bytes ab dieser Adresse ohne Vorzeichen."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>char</b><br>Das Byte an dieser Adresse mit Vorzeichen."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>short</b><br>Zwei Bytes ab dieser Adresse mit Vorzeichen."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>long</b><br>Vier Bytes ab dieser Adresse mit Vorzeichen."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>float</b><br>Bleibt leer."),
    QT_TRANSLATE_NOOP("WhatsThis", "<b>double</b><br>Bleibt leer."),
};
