/*
 * Holds the help of the tool and its commands as German paragraphs and puts one command's help
 * together on request. A table pairs each CliCommand it knows with a span over a constant array of
 * literals; HelpText looks the command up, passes its paragraphs one by one through Tr and joins
 * the results. The arrays are constexpr, so TrNoop has to work at compile time, while Tr runs when
 * help is asked for. Nothing here changes at run time, so calls can come in any order, and the
 * language of the result rests with Tr alone.
 */
#include "cli/CliHelp.h"

#include <array>
#include <span>

#include "platform/Translation.h"

namespace {

// Each help is a list of paragraphs, each translated whole: a paragraph's lines are
// broken and aligned for its own language. The paragraphs are joined by an empty line.
struct HelpEntry {
    // The key HelpText compares. A command belongs in the table once: the search does not stop at
    // a match, so of two entries with the same command the later one would win.
    CliCommand command;
    // A view, not a copy. The arrays it points to are constexpr at namespace scope and live as
    // long as the program, so the span stays valid; an array local to a function would not do. The
    // span carries its own length, which lets the two paragraphs of kChecksumHelp and the six of
    // kToolHelp share one entry type.
    std::span<const char* const> paragraphs;
};

// Kept as written: a line of help is one literal, as it is printed.
// clang-format off
constexpr const char* kToolHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli BEFEHL [ARGUMENTE]\n"),
    TrNoop("Liest und schreibt EEPROM-Abbilder im Intel-HEX-Format (*.hex) und Format-Dateien\n"
           "(*.HexFormat) genau so, wie das Programm Quarnelstone sie liest und schreibt. Die\n"
           "Layout-Datei neben einer Format-Datei (F.HexLayout, von „format from-elf“) gibt den\n"
           "Variablen ihre vollen Namen und die Typen der Firmware: Aufzählungen, Bitfelder,\n"
           "Texte, 64-Bit-Ganzzahlen.\n"),
    TrNoop("Befehle:\n"
           "  info DATEI.hex                      Größe, Startadresse, Datensatzlänge, Prüfsummenfehler\n"
           "  rewrite DATEI.hex                   das Abbild allein als HEX-Datei schreiben\n"
           "  show DATEI.hex                      die Variablenzeilen als Tabelle oder JSON zeigen\n"
           "  set DATEI.hex ZIEL=WERT...          Werte von Variablen setzen\n"
           "  diff A.hex B.hex                    zwei Abbilder Variable für Variable vergleichen\n"
           "  vars DATEI.hex                      die Variablen mit vollem Namen, Art und Wert\n"
           "  stamp VORLAGE.hex -o MUSTER         je Gerät ein Abbild: Zähler, feste Werte, CSV\n"
           "  format show F.HexFormat             die Beschreibungen einer Format-Datei auflisten\n"
           "  format define F.HexFormat ADR NAME  eine Variable in einer Format-Datei beschreiben\n"
           "  format from-elf FIRMWARE.elf -o F.HexFormat\n"
           "                                      die Variablen aus der ELF-Datei der Firmware lesen\n"
           "  format checksum F.HexFormat --name N --at ADR --algorithm ALG --covers VON-BIS\n"
           "                                      eine Prüfsumme im Layout neben F festlegen\n"
           "  checksum detect DATEI.hex...        eine unbekannte Prüfsumme im Abbild suchen\n"
           "  verify DATEI.hex                    die Prüfsummen des Layouts prüfen\n"
           "  migrate ALT.hex --from A --to N -o NEU.hex\n"
           "                                      ein Abbild auf das Layout einer neuen Firmware übertragen\n"),
    TrNoop("Zahlen sind dezimal (4096) oder hexadezimal mit 0x (0x1000).\n"
           "„quarnelstone-cli BEFEHL --help“ zeigt die Hilfe zu einem Befehl.\n"),
    TrNoop("Rückgabewert: 0 Erfolg, 1 eine Datei ließ sich nicht lesen oder schreiben,\n"
           "2 falscher Aufruf oder abgelehnter Wert (diff: 0 gleich, 1 verschieden, 2 Fehler).\n"),
    TrNoop("Optionen:\n"
           "  -h, --help     diese Hilfe\n"
           "  --version      die Version\n"),
};

// Help for format without a subcommand: it gives the usage lines and sends the reader on to the
// subcommands' own help, so options are explained there and not twice. The number 4096 is plain
// text, tied to no constant. Counted from 0, the last of 4096 addresses is 4095, which is the
// 0xFFF that kFormatDefineHelp gives as the upper bound for ADR; the two texts have to change
// together, along with the other help texts that name the window of 4096 bytes.
constexpr const char* kFormatHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli format show F.HexFormat [--from ADR] [--count N] [--json]\n"
           "       quarnelstone-cli format define F.HexFormat ADR NAME --type TYP [...]\n"
           "       quarnelstone-cli format from-elf FIRMWARE.elf (-o F.HexFormat | --into F.HexFormat)\n"),
    TrNoop("Format-Dateien beschreiben für jede der 4096 Adressen die Variable, die dort beginnt.\n"
           "„quarnelstone-cli format show --help“, „quarnelstone-cli format define --help“ und\n"
           "„quarnelstone-cli format from-elf --help“ zeigen die Einzelheiten.\n"),
};

// The left column of the second paragraph quotes the keys of info's output, so a translation has
// to leave them as they are and change the explanations alone. Not every figure is a count:
// end-record is a flag, 1 or 0, and text-after-end-line is a line number, where 0 stands for no
// such text. By the wording here, an image of the four bytes FF 01 FF 02 has size 4 and
// bytes-not-ff 2. The ELF case has a paragraph of its own because it ends in exit code 1 and
// points to another command.
constexpr const char* kInfoHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli info DATEI.hex [--format F] [--layout L] [--base ADR]\n"
           "                          [--strict]\n"),
    TrNoop("Liest die HEX-Datei wie das Programm und gibt je Zeile aus:\n"
           "  size:            Größe des Abbilds in Bytes\n"
           "  start:           Startadresse (hexadezimal)\n"
           "  record-bytes:    höchstens so viele Bytes je Datensatz schreibt das Programm\n"
           "  checksum-errors: Datensätze mit falscher Prüfsumme\n"
           "  bytes-not-ff:    Bytes des Abbilds, die nicht 0xFF sind\n"
           "  data-records:    Datensätze mit Daten\n"
           "  bytes-outside:   Datenbytes außerhalb des Abbilds, nicht übernommen\n"
           "  extended-address-records: erweiterte Adressdatensätze mit Basis ungleich 0\n"
           "  overwritten-bytes: Bytes, die ein späterer Datensatz anders überschreibt\n"
           "  records-after-end: Datensätze hinter dem Ende-Datensatz\n"
           "  incomplete-records: Datensätze, die vor ihrer Prüfsumme enden (nur ganze\n"
           "                   Bytepaare übernommen), und Doppelpunkte mit zu wenig Ziffern\n"
           "  end-record:      1 mit Ende-Datensatz, 0 ohne (die Datei ist vielleicht abgeschnitten)\n"
           "  text-after-end-line: Zeile, ab der hinter dem Ende-Datensatz noch Text steht, 0 wenn keiner\n"
           "  checksums-wrong: Prüfsummen des Layouts, die nicht zu den Bytes passen\n"),
    TrNoop("Eine ELF-Datei (eine übersetzte Firmware) ist keine HEX-Datei: Rückgabewert 1; ihre\n"
           "Variablen liest „quarnelstone-cli format from-elf“.\n"),
    TrNoop("Optionen:\n"
           "  --format F     die Prüfsummen aus dem Layout neben dieser Format-Datei (sonst neben\n"
           "                 DATEI.hex.HexFormat oder DATEI.HexFormat)\n"
           "  --layout L     die Prüfsummen aus der Layout-Datei L\n"
           "  --base ADR     das Abbild sind die 4096 Bytes ab ADR, mit erweiterten Adressen\n"
           "  --strict       jede Warnung ist ein Fehler (Rückgabewert 1)\n"),
};

// Both ends of VON-BIS belong to the range, which is easy to get wrong by one. The example
// 0x0000-0x003D covers 0x3D + 1 = 62 bytes, so a checksum of two bytes directly behind it starts
// at 0x003E and completes a block of 64. Names in brackets are second names of the algorithm
// before them. The same sixteen algorithms are listed in kChecksumDetectHelp, and nothing in the
// code ties the two lists together: an algorithm added to one text has to be added to the other by
// hand.
constexpr const char* kFormatChecksumHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli format checksum F.HexFormat --name NAME --at ADR\n"
           "                                     --algorithm ALGORITHMUS --covers VON-BIS\n"
           "                                     [--size N] [--byte-order little|big]\n"),
    TrNoop("Legt im Layout neben F (F.HexLayout) eine Prüfsumme fest, oder ersetzt die gleichen\n"
           "Namens: N Bytes an ADR, berechnet mit ALGORITHMUS über die Bytes VON bis BIS (beide\n"
           "eingeschlossen). Gibt es noch kein Layout, entsteht eines; eine ganze Zahl der Firmware an\n"
           "der Stelle der Prüfsumme (von „format from-elf“) weicht ihr. Format und Layout werden als\n"
           "Paar gespeichert. Ein Layout daneben, das sich nicht lesen lässt oder zu einem anderen\n"
           "Format gehört, bleibt, wie es ist: nichts wird geschrieben.\n"),
    TrNoop("ALGORITHMUS: CRC-8/SMBUS, CRC-8/MAXIM-DOW, CRC-16/ARC, CRC-16/MODBUS, CRC-16/IBM-3740\n"
           "(CRC-16/CCITT-FALSE), CRC-16/AUG-CCITT, CRC-16/XMODEM, CRC-16/KERMIT, CRC-16/MCRF4XX,\n"
           "CRC-32/ISO-HDLC (CRC-32), CRC-32/MPEG-2, CRC-32/ISCSI (CRC-32C), SUM-8, SUM-16,\n"
           "SUM-8/TWOS, XOR-8; Groß- und Kleinschreibung zählen nicht.\n"),
    TrNoop("Optionen:\n"
           "  --name NAME          der volle Name der Prüfsumme (calibration.crc)\n"
           "  --at ADR             ihre erste Adresse\n"
           "  --algorithm ALG      der Algorithmus\n"
           "  --covers VON-BIS     die Bytes, über die sie gerechnet wird (0x0000-0x003D)\n"
           "  --size N             1, 2 oder 4 Bytes (sonst so viele, wie der Wert braucht)\n"
           "  --byte-order O       little (ohne die Option) oder big\n"),
};

// Each line described here has six fields and so five tabs, with the verdict last. The exit codes
// need care in scripts: 0 also covers a layout that defines no checksum, so it does not show that
// anything was compared, and 1 stands both for a wrong checksum and for a file that could not be
// read. The printed lines tell those two apart. The quoted verdict words are output, so this text
// has to agree with what verify prints in the same language.
constexpr const char* kVerifyHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli verify DATEI.hex [--format F] [--layout L] [--base ADR]\n"
           "                            [--strict]\n"),
    TrNoop("Prüft jede Prüfsumme, die das Layout festlegt (Art „checksum“), und gibt je Prüfsumme\n"
           "eine Zeile aus, durch Tabulatoren getrennt: Name, Adresse, Algorithmus, gespeicherter\n"
           "Wert, berechneter Wert und „ok“ oder „falsch“.\n"),
    TrNoop("Rückgabewert: 0 alle Prüfsummen stimmen (oder das Layout legt keine fest), 1 eine ist\n"
           "falsch oder eine Datei ließ sich nicht lesen, 2 falscher Aufruf.\n"),
    TrNoop("Optionen:\n"
           "  --format F     Variablen und Layout aus dieser Format-Datei (sonst DATEI.hex.HexFormat\n"
           "                 oder DATEI.HexFormat daneben)\n"
           "  --layout L     die Layout-Datei L (sonst: F.HexLayout neben dem Format F)\n"
           "  --base ADR     das Abbild sind die 4096 Bytes ab ADR, mit erweiterten Adressen\n"
           "  --strict       jede Warnung ist ein Fehler (Rückgabewert 1)\n"),
};

// The text draws the line between rewrite and set: rewrite keeps the image and drops everything
// around it, set keeps the rest. That is why writing over an input with data outside the image
// takes --force. With --base 0x810000 the image is 0x810000 to 0x810FFF, 4096 bytes. --start may
// be any 32-bit address while --size ends at 4096, since the first is where the image lies and the
// second how much of it there is. kSetHelp refers to this text for --start, --size, --record-bytes
// and --base, so a changed range is described here.
constexpr const char* kRewriteHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli rewrite DATEI.hex [-o AUSGABE [--force]] [--start ADR]\n"
           "                             [--size N] [--record-bytes B] [--base ADR] [--strict]\n"),
    TrNoop("Liest die HEX-Datei wie das Programm (Startadresse, Größe und Datensatzlänge kommen aus\n"
           "der Datei) und schreibt das Abbild allein neu, in AUSGABE oder auf die Standardausgabe.\n"
           "Aus einer ganzen Firmware holt rewrite so das EEPROM-Fenster heraus (--base); alles\n"
           "außerhalb bleibt weg. Werte in einer ganzen Firmware ändert set, das den Rest behält.\n"
           "Auf die eigene Eingabe schreibt rewrite eine solche Datei nur mit --force.\n"),
    TrNoop("Optionen:\n"
           "  -o, --output AUSGABE  in diese Datei schreiben (sicher: erst ganz, dann umbenannt);\n"
           "                        „-“ ist die Standardausgabe\n"
           "  --force               auch dann, wenn AUSGABE die Eingabe ist und Daten außerhalb\n"
           "                        des Abbilds hat\n"
           "  --start ADR           Startadresse, 0 bis 0xFFFFFFFF\n"
           "  --size N              Größe des Abbilds, 0 bis 4096\n"
           "  --record-bytes B      Bytes je Datensatz: 1, 2, 4, 8, 16, 32, 64 oder 128\n"
           "  --base ADR            die 4096 Bytes ab ADR lesen und wieder dorthin schreiben\n"
           "                        (0x810000: AVR .eeprom, 0xF00000: PIC18)\n"
           "  --strict              bei jeder Warnung nichts schreiben (Rückgabewert 1)\n"),
};

// The header line lists seventeen columns, two of them called c. JSON uses the same names as keys,
// but an object needs distinct ones, so the second character column becomes cx there. The
// backslash of \xNN is doubled in the literal: a single one would begin a hexadecimal escape, and
// N is no hexadecimal digit, so it would not compile. Without --from and --count the minimum of 32
// rows counts for short images: one of 16 bytes shows 32 rows, one of 100 bytes shows 100.
constexpr const char* kShowHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli show DATEI.hex [--format F.HexFormat] [--layout L]\n"
           "                          [--from ADR] [--count N] [--json] [--base ADR] [--strict]\n"),
    TrNoop("Zeigt je Adresse die Texte der Variablenzeile, durch Tabulatoren getrennt, unter der\n"
           "Kopfzeile Name Add Typ s E c c dez hex BYTE WORD DWORD char short long float double.\n"
           "float und double zeigen die Bytes jeder Adresse als IEEE-754-Zahl (inf, -inf, nan);\n"
           "bei float- und double-Variablen zeigt dez den Wert und hex die Bits.\n"
           "Ohne --from und --count: von 0 bis zum Ende des Abbilds, mindestens 32 Zeilen.\n"
           "Steuerzeichen im Zeichen und im Namen erscheinen als \\xNN.\n"
           "show zeigt die Zeilen des Formats; die Variablen des Layouts mit ihren Werten zeigt vars.\n"),
    TrNoop("Optionen:\n"
           "  --format F     Variablen aus dieser Format-Datei (sonst aus DATEI.hex.HexFormat oder\n"
           "                 DATEI.HexFormat daneben, wenn es sie gibt; sonst 8 Bit, ohne Namen)\n"
           "  --layout L     die Layout-Datei L (sonst: F.HexLayout neben dem Format F, wenn es sie\n"
           "                 gibt); eine unlesbare Layout-Datei ist ein Fehler\n"
           "  --from ADR     erste Adresse\n"
           "  --count N      Anzahl der Zeilen\n"
           "  --json         ein JSON-Array von Objekten mit denselben Schlüsseln (c und cx für\n"
           "                 die beiden Zeichenspalten)\n"
           "  --base ADR     das Abbild sind die 4096 Bytes ab ADR, mit erweiterten Adressen\n"
           "  --strict       jede Warnung ist ein Fehler (Rückgabewert 1)\n"),
};

// The integer ranges join the signed and the unsigned one of each width: for 8 bits, 200 and -56
// are both accepted and both mean the byte 0xC8. Text in char[8] takes 7 characters, as one byte
// stays for the NUL. A scaled value goes to the nearest raw value: with a step of 0.5, 2.6 becomes
// raw 5, which reads back as 2.5, while --raw takes the 5 directly. One example stands in quotes
// because its space would otherwise split it into two arguments. kStampHelp and kMigrateHelp refer
// here for shared options.
constexpr const char* kSetHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli set DATEI.hex [--format F.HexFormat] [--layout L]\n"
           "                         (-o AUSGABE | --in-place [--force])\n"
           "                         [--start ADR] [--size N] [--record-bytes B] [--base ADR]\n"
           "                         [--values WERTE.csv|WERTE.json] [--strict] [--raw] [--no-checksums]\n"
           "                         ZIEL=WERT...\n"
           "       quarnelstone-cli set DATEI.hex --values-from ANDERE.hex (-o AUSGABE | --in-place)\n"
           "                         (NAME... | --all-differences) [Optionen wie oben]\n"),
    TrNoop("Setzt Werte wie die Zellen „dez“ und „hex“ und schreibt das Abbild neu: dieselbe Regel\n"
           "nimmt dieselben Texte an und lehnt dieselben mit derselben Begründung ab. Hat die Datei\n"
           "Daten außerhalb des Abbilds (eine ganze Firmware: mit --base außerhalb des Fensters,\n"
           "ohne --base oberhalb von 0x0FFF), schreibt set nur das Fenster zurück und behält jedes\n"
           "Byte außerhalb an seiner Adresse; hat sie erweiterte Adressen, braucht set dann --base.\n"
           "ZIEL ist ein Variablenname aus der Format-Datei (genau so geschrieben) oder eine Adresse\n"
           "mit 0x. WERT ist dezimal (wie in „dez“) oder mit 0x hexadezimal (wie in „hex“), ohne\n"
           "Leerzeichen und ohne Pluszeichen. Erlaubt sind:\n"
           "   8 Bit: -128 bis 255               (0x0 bis 0xFF)\n"
           "  16 Bit: -32768 bis 65535           (0x0 bis 0xFFFF)\n"
           "  32 Bit: -2147483648 bis 4294967295 (0x0 bis 0xFFFFFFFF)\n"
           "  float:  Dezimalzahlen wie 1.5, 1,5 oder -2e-3 bis ±3.4028235e38, inf, nan\n"
           "          (mit 0x: die 32 Bits, 0x0 bis 0xFFFFFFFF)\n"
           "  double: Dezimalzahlen bis ±1.7976931348623157e308, inf, nan\n"
           "          (mit 0x: die 64 Bits, 0x0 bis 0xFFFFFFFFFFFFFFFF)\n"
           "Mit einem Layout (F.HexLayout neben F oder --layout) ist ZIEL auch der volle Name\n"
           "(alarmThreshold, link.flags.ready) und WERT, was die Zeile des Programms annimmt:\n"
           "  Aufzählung: ein Name (mode=MODE_AUTO) oder eine Zahl, die passt\n"
           "  Bitfeld:    eine Zahl, die in seine Bits passt; nur diese Bits ändern sich\n"
           "  Text:       bis zu N-1 Zeichen (char[N]), der Rest wird mit NUL gefüllt\n"
           "  64 Bit:     -9223372036854775808 bis 18446744073709551615 (0x0 bis 0xFFFFFFFFFFFFFFFF)\n"
           "  bool:       0, 1, true oder false\n"
           "Hat die Variable im Layout eine Einheit oder Skalierung, ist WERT ihr physikalischer\n"
           "Wert, mit oder ohne Einheit, mit Punkt oder Komma (tempOffset=-2.5, \"tempOffset=-2,5 °C\");\n"
           "gespeichert wird der nächste Rohwert. Mit --raw (oder mit 0x) ist WERT der Rohwert.\n"
           "Werte außerhalb von min und max lehnt set ab, wie das Programm.\n"
           "Die Variable muss in dem Bereich liegen, den die Datei enthält (--start, --size).\n"
           "Ist eine Zuweisung nicht möglich, wird nichts geschrieben.\n"
           "Mit --values-from kommen die Werte der genannten Variablen (voller oder gespeicherter\n"
           "Name, oder 0x und die Adresse) aus ANDERE.hex, gelesen mit den Variablen von DATEI.hex;\n"
           "ein Bitfeld nimmt nur seine Bits. --all-differences nimmt alles, was diff auflistet.\n"
           "Ein unbekannter Name schreibt nichts.\n"
           "Legt das Layout Prüfsummen fest (Art „checksum“), berechnet set jede neu, über deren\n"
           "Bereich sich ein Byte ändert, und nennt sie auf der Standardfehlerausgabe; eine, die\n"
           "schon vorher falsch war, bleibt falsch (set sagt es). Eine Prüfsumme nimmt keinen Wert\n"
           "über ihren Namen; über ihre Adresse geschrieben, bleibt sie, wie geschrieben.\n"),
    TrNoop("Optionen:\n"
           "  --format F         Variablen aus dieser Format-Datei (sonst aus DATEI.hex.HexFormat\n"
           "                     oder DATEI.HexFormat daneben; sonst 8 Bit, ohne Namen)\n"
           "  --layout L         die Layout-Datei L (sonst: F.HexLayout neben dem Format F, wenn es\n"
           "                     sie gibt)\n"
           "  -o, --output A     in die Datei A schreiben; „-“ ist die Standardausgabe\n"
           "  --in-place         DATEI.hex ersetzen (sicher: erst ganz, dann umbenannt); hat ein\n"
           "                     anderes Programm sie seit dem Lesen geändert, bleibt sie, wie sie ist\n"
           "  --force            mit --in-place: auch dann ersetzen\n"
           "  --values W         die Werte der Datei W dazu: JSON, wie „vars --json“ es schreibt,\n"
           "                     oder CSV, wie „vars --csv“ es schreibt (nur name und value zählen);\n"
           "                     Zuweisungen auf der Befehlszeile gelten nach ihnen\n"
           "  --start, --size, --record-bytes, --base  wie bei rewrite\n"
           "  --strict           bei jeder Warnung nichts schreiben (Rückgabewert 1)\n"
           "  --values-from B    die Werte der genannten Variablen aus dem Abbild B\n"
           "  --all-differences  mit --values-from: jeden Unterschied übernehmen\n"
           "  --raw              Werte skalierter Variablen sind Rohwerte, nicht physikalische\n"
           "  --no-checksums     die Prüfsummen des Layouts nicht neu berechnen\n"
           "  --                 alles Folgende sind Zuweisungen, auch wenn es mit - beginnt\n"),
};

// The exit codes differ from the other commands: 1 means that the images differ, so an unreadable
// file has to be 2 here, and kToolHelp repeats this exception. Comparing floats by value matters
// where bytes differ and the number does not: little-endian 00 00 00 00 and 00 00 00 80 are 0 and
// -0 and count as equal. In the JSON, a run of unnamed bytes has count but no name, a or b, so a
// reader has to look at kind first. What diff lists is also what --all-differences takes in
// kSetHelp.
constexpr const char* kDiffHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli diff A.hex B.hex [--format F.HexFormat] [--layout L] [--json]\n"
           "                          [--base ADR] [--strict]\n"),
    TrNoop("Vergleicht zwei Abbilder Variable für Variable: eine Zeile je Variable, deren Bytes\n"
           "sich unterscheiden, mit Adresse, Name, „dez“ in A und B und den Bytes in A und B.\n"
           "Adressen, die eine längere Variable überdeckt, zählen zu dieser Variablen.\n"
           "float- und double-Variablen vergleicht diff nach dem Wert: 0 und -0 sind gleich,\n"
           "ebenso zwei NaN. Mit einem Layout vergleicht diff dessen Variablen (ein Bitfeld nach\n"
           "seinen Bits) und zeigt den vollen Namen und den Wert wie vars (Spalten Wert A, Wert B).\n"),
    TrNoop("Optionen:\n"
           "  --format F     Variablen aus dieser Format-Datei (sonst aus A.hex.HexFormat oder\n"
           "                 A.HexFormat neben A; sonst 8 Bit, ohne Namen)\n"
           "  --layout L     die Layout-Datei L (sonst: F.HexLayout neben dem Format F, wenn es sie\n"
           "                 gibt)\n"
           "  --json         ein JSON-Array statt der Tabelle: je abweichender Variable ein Objekt\n"
           "                 mit name, address, kind, a, b, bytesA, bytesB (und unit, wo es eine\n"
           "                 gibt), je Folge abweichender Bytes ohne Namen eines mit address,\n"
           "                 count, kind \"bytes\", bytesA, bytesB\n"
           "  --base ADR     beide Abbilder sind die 4096 Bytes ab ADR, mit erweiterten Adressen\n"
           "  --strict       jede Warnung ist ein Fehler\n"),
    TrNoop("Rückgabewert: 0 gleich, 1 verschieden, 2 Fehler.\n"),
};

// The rule for raw follows from JSON readers that hold numbers as doubles. 9007199254740992 is 2
// to the power of 53 and fits exactly, so it is a number; 9007199254740993 would be rounded to its
// neighbour, so it is written as text. The CSV is meant to go back into set, which, by kSetHelp,
// uses the name and value columns and ignores the others; renaming either of them would break that
// round trip. A missing format and layout is an error here, not a fallback to unnamed bytes as in
// show, since vars lists named variables.
constexpr const char* kVarsHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli vars DATEI.hex [--format F.HexFormat] [--layout L]\n"
           "                          [--json | --csv] [--base ADR] [--strict]\n"),
    TrNoop("Listet jede Variable mit Namen: die des Layouts (F.HexLayout neben F oder --layout)\n"
           "mit vollem Namen, dazu die benannten Variablen des Formats, die kein Eintrag des\n"
           "Layouts abdeckt. Je Variable: Name, Adresse (0x0004), Art (int, uint, float, double,\n"
           "bool, enum, bitfield, text), Wert wie im Programm (der Name des Aufzählungswerts, der\n"
           "Wert des Bitfelds, der Text) und die Zahl dahinter (Roh; bei einem Text die Bytes\n"
           "hexadezimal). Steuerzeichen in Namen und Texten erscheinen als \\xNN.\n"),
    TrNoop("Optionen:\n"
           "  --format F     die Format-Datei (sonst DATEI.hex.HexFormat oder DATEI.HexFormat\n"
           "                 daneben; ohne sie und ohne --layout ein Fehler)\n"
           "  --layout L     die Layout-Datei L statt der neben F\n"
           "  --json         ein JSON-Array von Objekten mit den Schlüsseln name, address, kind,\n"
           "                 value und raw; raw ist eine Zahl, wenn ein double sie genau fasst,\n"
           "                 sonst ein Text\n"
           "  --csv          CSV nach RFC 4180 mit der Kopfzeile name,address,kind,value,raw,unit;\n"
           "                 „set --values“ liest sie wieder\n"
           "  --base ADR     das Abbild sind die 4096 Bytes ab ADR, mit erweiterten Adressen\n"
           "  --strict       jede Warnung ist ein Fehler (Rückgabewert 1)\n"),
};

// The value in image k is the start plus k - 1 steps: 0x1000+16 gives 0x1000, 0x1010 and 0x1020
// for the first three, and a plus with nothing behind it steps by 1. {n:05} turns the seventh
// image into 00007. The braces in this text reach the user as written because HelpText calls Tr
// and not Filled, which the messages of the ELF helper use for places such as {0}. With --values
// the rows set the number of images, so a CSV file of three rows goes with --count 3 or with no
// --count at all.
constexpr const char* kStampHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli stamp VORLAGE.hex -o MUSTER [--count N] [ZIEL=WERT...]\n"
           "                          [--values GERAETE.csv] [--format F] [--layout L] [--base ADR]\n"
           "                          [--sync-each] [--strict]\n"),
    TrNoop("Schreibt aus der Vorlage ein Abbild je Gerät, jedes mit seinen Werten, gesetzt und\n"
           "geprüft wie bei set:\n"
           "  ZIEL=1000+        ein Zähler: 1000 im ersten Abbild, 1001 im zweiten, ...\n"
           "  ZIEL=0x1000+16    ein Zähler in Schritten von 16 (0x1000, 0x1010, ...)\n"
           "  ZIEL=WERT         derselbe Wert in jedem Abbild\n"
           "  --values G.csv    eine Zeile der CSV-Datei je Abbild; die Kopfzeile nennt die\n"
           "                    Variablen (voller oder gespeicherter Name), die Zellen sind Werte,\n"
           "                    wie set sie nimmt\n"
           "Das MUSTER nennt die Ausgaben: {NAME} ist der Wert der Variablen NAME im Abbild,\n"
           "{n} die laufende Nummer ab 1, {n:05} mit Nullen auf 5 Stellen; {{ und }} sind\n"
           "Klammern. Ein Wert mit „/“, Steuerzeichen, leer, „.“ oder „..“ ergibt keinen Namen:\n"
           "die Ausgaben bleiben in den Ordnern des Musters.\n"),
    TrNoop("Vor der ersten Ausgabe wird alles geprüft: jeder Wert, jeder Wert jedes Zählers, jeder\n"
           "Name (keiner doppelt, keiner die Vorlage). Eine Ablehnung nennt das Abbild oder die\n"
           "Zeile der CSV-Datei, und nichts wird geschrieben. Eine ganze Firmware (mit --base)\n"
           "behält in jeder Ausgabe jedes Byte außerhalb des Fensters. Jede Ausgabe wird sicher\n"
           "geschrieben wie bei -o (erst ganz, dann umbenannt); auf die Platte gebracht werden\n"
           "alle zusammen am Ende. Zum Schluss steht auf der Standardausgabe, wie viele Dateien\n"
           "geschrieben sind.\n"),
    TrNoop("Optionen:\n"
           "  -o, --output M   das Muster der Ausgaben\n"
           "  --count N        so viele Abbilder (ohne --values nötig; mit ihm so viele wie Zeilen)\n"
           "  --values G.csv   die Werte je Abbild aus der CSV-Datei\n"
           "  --format F, --layout L, --base ADR, --strict  wie bei set\n"
           "  --sync-each      jede Ausgabe einzeln auf die Platte bringen, bevor die nächste kommt\n"),
};

// Conversions are described as exact or refused: 2.0 can become the integer 2, 2.5 cannot, and 300
// does not fit into one byte. --force replaces such a refused value by the new default, but it
// does not lift the check of the layout version, which refuses the image as a whole. The image may
// go to standard output only with --report, because the report goes there otherwise and the two
// would mix. --from and --to may each name an ELF file, which is why NeedsElfReader looks at the
// first bytes of both.
constexpr const char* kMigrateHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli migrate ALT.hex --from ALT.HexLayout --to NEU.HexLayout -o NEU.hex\n"
           "                          [--defaults NEU-WERK.hex] [--base ADR] [--report DATEI]\n"
           "                          [--json] [--force] [--strict]\n"),
    TrNoop("Überträgt das Abbild einer Firmware auf das Layout ihrer nächsten Version, Variable für\n"
           "Variable nach dem vollen Namen (oder einem Namen, den das neue Layout unter\n"
           "„formerly“ nennt):\n"
           "  übernommen   derselbe Typ, derselbe Wert\n"
           "  umgewandelt  eine Ganzzahl in eine andere Größe oder Vorzeichen, eine Ganzzahl in\n"
           "               eine Gleitkommazahl und zurück (nur genau), eine Aufzählung nach dem\n"
           "               Namen ihres Werts, ein Bitfeld nach seinem Wert, ein Text gekürzt oder\n"
           "               aufgefüllt, ein physikalischer Wert über beide Skalen bei gleicher\n"
           "               Einheit; jede Prüfsumme des neuen Layouts über die neuen Bytes\n"
           "  Vorgabe      fehlt im alten Layout: der Wert aus --defaults, sonst 0xFF\n"
           "  entfallen    fehlt im neuen Layout: mit seinem alten Wert genannt\n"
           "  abgelehnt    ein Wert, der nicht passt, ein Aufzählungsname, den es nicht mehr gibt\n"
           "Bei einer Ablehnung wird nichts geschrieben (Rückgabewert 2); --force behält dort die\n"
           "neue Vorgabe und nennt es. Statt eines Layouts darf die ELF-Datei der Firmware stehen\n"
           "(gelesen wie bei „format from-elf“) oder eine Format-Datei mit dem Layout daneben.\n"),
    TrNoop("Markiert ein Layout die Variable mit der Layout-Version (\"role\": \"layout-version\", die\n"
           "Version als \"version\"), muss das alte Abbild die Version des alten Layouts tragen (hat\n"
           "nur das neue eine, darf es nicht schon dessen Version tragen) und das Werksabbild die\n"
           "des neuen; sonst wird das Abbild ganz abgelehnt, auch mit --force, und nichts\n"
           "geschrieben. Das neue Abbild trägt die Version des neuen Layouts.\n"),
    TrNoop("Optionen:\n"
           "  --from A, --to N    altes und neues Layout (*.HexLayout, *.HexFormat oder *.elf)\n"
           "  -o, --output NEU    das neue Abbild; „-“ nur zusammen mit --report\n"
           "  --defaults W.hex    das Werksabbild der neuen Firmware (von „format from-elf --image“)\n"
           "  --report DATEI      den Bericht in die Datei statt auf die Standardausgabe\n"
           "  --json              den Bericht als JSON-Array (fate, name, oldName, old, new, note,\n"
           "                      forced)\n"
           "  --force             Ablehnungen durch die neue Vorgabe ersetzen\n"
           "  --base ADR, --strict  wie bei set (für das alte Abbild und das Werksabbild)\n"),
};

// A description is listed when it has a name or departs from the built-in one, so a file without
// any changes gives no entries although it describes 4096 addresses. An unnamed unsigned byte at
// 0x010 appears, because its sign departs from the built-in one; an unnamed signed little-endian
// byte does not. The built-in description spelled out here is the one kFormatFromElfHelp means
// when it says that what cannot be described stays 8 bits, signed and unnamed.
constexpr const char* kFormatShowHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli format show F.HexFormat [--from ADR] [--count N] [--json]\n"),
    TrNoop("Listet die Beschreibungen, die einen Namen haben oder von der eingebauten (8 Bit,\n"
           "vorzeichenbehaftet, little-endian, ohne Namen) abweichen: Adresse, Name, Typcode,\n"
           "Typ, Vorzeichen-Flag s und Little-Endian-Flag E.\n"),
    TrNoop("Optionen:\n"
           "  --from ADR     erste Adresse\n"
           "  --count N      Anzahl der Adressen\n"
           "  --json         ein JSON-Array statt der Tabelle\n"),
};

// --type stands without brackets in the usage and has to be given; sign and byte order are
// optional, and leaving them out keeps what the file holds. For a file that does not exist yet,
// that is the built-in description. The limit for names is 11 bytes, so calibration.crc with its
// 15 loses four. That is a plain cut, unlike the shortening in kFormatFromElfHelp, which keeps
// names readable and distinct. The empty name is a value with a meaning of its own, which is why
// it is shown in quotes: the shell must still pass an argument.
constexpr const char* kFormatDefineHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli format define F.HexFormat ADR NAME --type TYP\n"
           "                                   [--signed | --unsigned]\n"
           "                                   [--little-endian | --big-endian]\n"),
    TrNoop("Beschreibt die Variable an der Adresse ADR (0 bis 0xFFF) und schreibt die Format-Datei\n"
           "sicher neu. Gibt es die Datei noch nicht, entsteht sie mit eingebauten Beschreibungen.\n"
           "Eine Datei mit falscher Größe wird nie überschrieben. Der Name wird wie in der\n"
           "Namenszelle auf 11 Bytes gekürzt; ein leerer Name (\"\") löscht ihn.\n"),
    TrNoop("Optionen:\n"
           "  --type TYP                      8, 16, 32, float oder double\n"
           "  --signed, --unsigned            Vorzeichen (ohne Angabe: bleibt, wie es ist)\n"
           "  --little-endian, --big-endian   Byte-Reihenfolge (ohne Angabe: bleibt, wie sie ist)\n"),
};

// The example for shortened names is worked to the limit: settings.channel[2].gain has 24 bytes,
// s.c[2].gain exactly 11. Addresses count from the start of the section, so with a section at
// 0x810000 a variable at 0x810010 is described at 0x010. What the format file cannot hold, such as
// bit fields and 8-byte integers, is left to the layout file beside it. This text can be shown
// without an ELF reader, as NeedsElfReader answers false once help is asked for. The list of types
// is a paragraph of its own, so it is translated and laid out separately.
constexpr const char* kFormatFromElfHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli format from-elf FIRMWARE.elf [--section NAME]\n"
           "                                     (-o NEU.HexFormat | --into VORHANDEN.HexFormat)\n"
           "                                     [--image ABBILD.hex]\n"),
    TrNoop("Liest die Variablen eines Abschnitts der gelinkten Firmware (Standard: .eeprom) aus\n"
           "ihren Debug-Informationen (DWARF 2 bis 5; am besten mit -gdwarf-4 übersetzt) und\n"
           "beschreibt sie in einer Format-Datei. Adressen zählen ab dem Anfang des Abschnitts.\n"),
    TrNoop("  - 1, 2 und 4 Bytes große Ganzzahlen, Zeichen, Aufzählungen, _Bool und Zeiger mit\n"
           "    ihrem Vorzeichen; float als float, double als double (4 Bytes: float)\n"
           "  - Felder Element für Element (lut[3]), Strukturen und Unionen Glied für Glied\n"
           "    (cfg.baud); typedef, const und volatile zählen nicht\n"
           "  - little-endian, wenn die ELF-Datei es ist\n"
           "  - Namen über 11 Bytes werden lesbar gekürzt (\"settings.channel[2].gain\" wird\n"
           "    \"s.c[2].gain\") und bleiben eindeutig (~2, ~3, ...)\n"),
    TrNoop("Was sich nicht beschreiben lässt (8-Byte-Ganzzahlen, Bitfelder, Bytes hinter den 4096\n"
           "des EEPROMs, Füllbytes), bleibt ohne Namen (8 Bit mit Vorzeichen) und wird als Hinweis\n"
           "mit dem Namen der Variablen gemeldet.\n"
           "Daneben entsteht die Layout-Datei F.HexLayout (JSON): je Wert der volle Name, Adresse,\n"
           "Größe, Byte-Reihenfolge und Art, mit den Namen der Aufzählungswerte, den Bits der\n"
           "Bitfelder, char-Feldern als Text und 8-Byte-Ganzzahlen. Mit --into bleibt, was jemand\n"
           "von Hand in die Einträge geschrieben hat (etwa \"unit\"), und Einträge, die es in der\n"
           "Firmware nicht mehr gibt, werden als Hinweis genannt.\n"
           "Ausgabe: eine Tabelle aller Werte mit vollem Namen, gespeichertem Namen, Adresse, Typ,\n"
           "Vorzeichen s und Little-Endian E.\n"
           "Bei einem Fehler wird nichts geschrieben.\n"),
    TrNoop("Optionen:\n"
           "  --section NAME     ein anderer Abschnitt als .eeprom\n"
           "  -o, --output F     eine neue Format-Datei F schreiben, dazu ihr Layout daneben\n"
           "  --into F           nur die Adressen des Abschnitts in der vorhandenen Format-Datei F\n"
           "                     und in ihrem Layout ändern, alle anderen bleiben\n"
           "  --image A          die Anfangswerte des Abschnitts als HEX-Datei A schreiben\n"),
};

// Help for checksum without a subcommand, the counterpart of kFormatHelp. Its usage line is a
// short form and leaves out options such as --format and --limit; the full set stands in
// kChecksumDetectHelp, to which the second paragraph points. A further subcommand would need a
// line here, an array of its own and an entry in kHelpTexts.
constexpr const char* kChecksumHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli checksum detect DATEI.hex... [--at ADR] [--json]\n"),
    TrNoop("Prüfsummen in EEPROM-Abbildern. „quarnelstone-cli checksum detect --help“ zeigt die\n"
           "Einzelheiten.\n"),
};

// The order of candidates follows from chance: a random 8-bit value matches once in 256 tries, a
// 16-bit one once in 65536, hence the factor of 256. An image of 4096 bytes has 4096 * 4097 / 2 =
// 8390656 ranges, so many hits mean nothing, and a second image of the same block thins them out.
// For SUM-8/TWOS, the bytes 10 and 20 add up to 0x30 and need the checksum D0, as 0x100 leaves 0
// in the low byte. In the JSON, found counts all candidates: 5000 hits with the default limit give
// found 5000 and 20 objects.
constexpr const char* kChecksumDetectHelp[] = {
    TrNoop("Aufruf: quarnelstone-cli checksum detect DATEI.hex... [--at ADR] [--format F.HexFormat]\n"
           "                                     [--limit N] [--json] [--base ADR] [--strict]\n"),
    TrNoop("Sucht eine Prüfsumme, die niemand beschrieben hat: jeder Algorithmus des Katalogs,\n"
           "jeder Bereich und jede Stelle außerhalb davon, an der der Wert des Bereichs steht\n"
           "(little- oder big-endian, in 1, 2 oder 4 Bytes, so breit wie der Algorithmus).\n"
           "Mehrere Abbilder desselben Blocks (etwa ab Werk und kalibriert) grenzen die\n"
           "Kandidaten ein: ein Kandidat muss in jedem gelten.\n"),
    TrNoop("Algorithmen: CRC-8/SMBUS, CRC-8/MAXIM-DOW, CRC-16/ARC, CRC-16/MODBUS,\n"
           "CRC-16/IBM-3740 (CRC-16/CCITT-FALSE), CRC-16/AUG-CCITT, CRC-16/XMODEM,\n"
           "CRC-16/KERMIT, CRC-16/MCRF4XX, CRC-32/ISO-HDLC (CRC-32), CRC-32/MPEG-2,\n"
           "CRC-32/ISCSI (CRC-32C), SUM-8 und SUM-16 (die Bytes addiert), SUM-8/TWOS (alle\n"
           "Bytes samt Prüfsumme ergeben 0), XOR-8.\n"),
    TrNoop("Ausgabe: je Kandidat Algorithmus, Bereich (Von, Bis), Adresse, Bytes und\n"
           "Reihenfolge der Prüfsumme, ihr Wert und ihre Lage: block (der Bereich beginnt an\n"
           "einem Blockanfang und endet direkt vor der Prüfsumme), beside (die Prüfsumme steht\n"
           "direkt hinter oder vor dem Bereich) oder apart. Reihenfolge: zuerst block, dann\n"
           "beside, dann der breitere Algorithmus (ein Zufallstreffer von 8 Bit ist 256-mal\n"
           "wahrscheinlicher als einer von 16), dann der längere Bereich, dann die niedrigere\n"
           "Adresse. Blockanfang ist die Adresse 0 und, mit einem Format, jede Adresse, an der\n"
           "eine benannte Variable beginnt. Auf Standardfehler steht, wie viele Kandidaten es\n"
           "insgesamt gibt; in einem Abbild von 4 KiB sind es durch Zufall viele.\n"
           "Rückgabewert 0 auch ohne Kandidaten.\n"),
    TrNoop("Optionen:\n"
           "  --at ADR       nur eine Prüfsumme, die an ADR beginnt\n"
           "  --format F     die Format-Datei (sonst DATEI.hex.HexFormat oder DATEI.HexFormat\n"
           "                 neben der ersten Datei); ihre benannten Variablen sind Blockanfänge\n"
           "  --limit N      höchstens N Kandidaten zeigen (1 bis 1000, Standard 20)\n"
           "  --json         ein JSON-Objekt: found (alle Kandidaten) und candidates (ein Array\n"
           "                 von Objekten mit den Schlüsseln algorithm, from, to, address, size,\n"
           "                 byteOrder, stored und position)\n"
           "  --base ADR     die Abbilder sind die 4096 Bytes ab ADR, mit erweiterten Adressen\n"
           "  --strict       jede Warnung ist ein Fehler (Rückgabewert 1)\n"),
};

// clang-format on

constexpr auto kHelpTexts = std::to_array<HelpEntry>({
    {CliCommand::Tool, kToolHelp},
    {CliCommand::Format, kFormatHelp},
    {CliCommand::Info, kInfoHelp},
    {CliCommand::FormatChecksum, kFormatChecksumHelp},
    {CliCommand::Verify, kVerifyHelp},
    {CliCommand::Rewrite, kRewriteHelp},
    {CliCommand::Show, kShowHelp},
    {CliCommand::Set, kSetHelp},
    {CliCommand::Diff, kDiffHelp},
    {CliCommand::Vars, kVarsHelp},
    {CliCommand::Stamp, kStampHelp},
    {CliCommand::Migrate, kMigrateHelp},
    {CliCommand::FormatShow, kFormatShowHelp},
    {CliCommand::FormatDefine, kFormatDefineHelp},
    {CliCommand::FormatFromElf, kFormatFromElfHelp},
    {CliCommand::Checksum, kChecksumHelp},
    {CliCommand::ChecksumDetect, kChecksumDetectHelp},
});

} // namespace

// Returns the complete help of one command, ready to print. Each paragraph ends in its own
// newline, so the result ends in one too and a caller needs no further line break. A translation
// has to keep that final newline, or the empty line before the next paragraph is lost. A new
// command needs its array and an entry in kHelpTexts; the compiler does not notice a missing one,
// and the user would then see the help of the whole tool.
std::string HelpText(CliCommand command) {
    // The first entry is the fallback, so pFound is never null and a command without an entry
    // still gets a text. This rests on the order of the table: CliCommand::Tool has to stay in
    // first place, or unknown commands would show the help of whichever entry took it.
    const HelpEntry* pFound = &kHelpTexts[0];
    // The loop runs through all seventeen entries even after a match, which costs nothing that
    // matters for a help text. The entries are taken by reference, so pFound points into the
    // constant table itself; with a copy as the loop variable it would dangle after the loop.
    for (const HelpEntry& entry : kHelpTexts)
        if (entry.command == command)
            pFound = &entry;
    // Doubles as the marker for the first paragraph: while it is empty, no separator is added.
    std::string text;
    // The paragraphs "A" and "B", each with its newline, become A, newline, newline, B, newline:
    // the first newline ends the line of A, the added one makes the empty line. The brackets
    // around the condition are needed, because + binds more tightly than ?: and the first
    // paragraph would otherwise be lost. The conversion to std::string makes the + a joining of
    // strings, whatever string-like type Tr returns; two plain character pointers could not be
    // added.
    for (const char* pszParagraph : pFound->paragraphs)
        text += (text.empty() ? "" : "\n") + std::string(Tr(pszParagraph));
    return text;
}
