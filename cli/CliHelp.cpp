#include "cli/CliHelp.h"

#include <array>

namespace {

struct HelpEntry {
    CliCommand command;
    std::string_view strText;
};

constexpr auto kHelpTexts = std::to_array<HelpEntry>({
    {CliCommand::Tool,
     R"(Aufruf: quarnelstone-cli BEFEHL [ARGUMENTE]

Liest und schreibt EEPROM-Abbilder im Intel-HEX-Format (*.hex) und Format-Dateien
(*.HexFormat) genau so, wie das Programm Quarnelstone sie liest und schreibt. Die
Layout-Datei neben einer Format-Datei (F.HexLayout, von „format from-elf“) gibt den
Variablen ihre vollen Namen und die Typen der Firmware: Aufzählungen, Bitfelder,
Texte, 64-Bit-Ganzzahlen.

Befehle:
  info DATEI.hex                      Größe, Startadresse, Datensatzlänge, Prüfsummenfehler
  rewrite DATEI.hex                   das Abbild allein als HEX-Datei schreiben
  show DATEI.hex                      die Variablenzeilen als Tabelle oder JSON zeigen
  set DATEI.hex ZIEL=WERT...          Werte von Variablen setzen
  diff A.hex B.hex                    zwei Abbilder Variable für Variable vergleichen
  vars DATEI.hex                      die Variablen mit vollem Namen, Art und Wert
  stamp VORLAGE.hex -o MUSTER         je Gerät ein Abbild: Zähler, feste Werte, CSV
  format show F.HexFormat             die Beschreibungen einer Format-Datei auflisten
  format define F.HexFormat ADR NAME  eine Variable in einer Format-Datei beschreiben
  format from-elf FIRMWARE.elf -o F.HexFormat
                                      die Variablen aus der ELF-Datei der Firmware lesen
  format checksum F.HexFormat --name N --at ADR --algorithm ALG --covers VON-BIS
                                      eine Prüfsumme im Layout neben F festlegen
  checksum detect DATEI.hex...        eine unbekannte Prüfsumme im Abbild suchen
  verify DATEI.hex                    die Prüfsummen des Layouts prüfen
  migrate ALT.hex --from A --to N -o NEU.hex
                                      ein Abbild auf das Layout einer neuen Firmware übertragen

Zahlen sind dezimal (4096) oder hexadezimal mit 0x (0x1000).
„quarnelstone-cli BEFEHL --help“ zeigt die Hilfe zu einem Befehl.

Rückgabewert: 0 Erfolg, 1 eine Datei ließ sich nicht lesen oder schreiben,
2 falscher Aufruf oder abgelehnter Wert (diff: 0 gleich, 1 verschieden, 2 Fehler).

Optionen:
  -h, --help     diese Hilfe
  --version      die Version
)"},
    {CliCommand::Format,
     R"(Aufruf: quarnelstone-cli format show F.HexFormat [--from ADR] [--count N] [--json]
       quarnelstone-cli format define F.HexFormat ADR NAME --type TYP [...]
       quarnelstone-cli format from-elf FIRMWARE.elf (-o F.HexFormat | --into F.HexFormat)

Format-Dateien beschreiben für jede der 4096 Adressen die Variable, die dort beginnt.
„quarnelstone-cli format show --help“, „quarnelstone-cli format define --help“ und
„quarnelstone-cli format from-elf --help“ zeigen die Einzelheiten.
)"},
    {CliCommand::Info,
     R"(Aufruf: quarnelstone-cli info DATEI.hex [--format F] [--layout L] [--base ADR]
                          [--strict]

Liest die HEX-Datei wie das Programm und gibt je Zeile aus:
  size:            Größe des Abbilds in Bytes
  start:           Startadresse (hexadezimal)
  record-bytes:    höchstens so viele Bytes je Datensatz schreibt das Programm
  checksum-errors: Datensätze mit falscher Prüfsumme
  bytes-not-ff:    Bytes des Abbilds, die nicht 0xFF sind
  data-records:    Datensätze mit Daten
  bytes-outside:   Datenbytes außerhalb des Abbilds, nicht übernommen
  extended-address-records: erweiterte Adressdatensätze mit Basis ungleich 0
  overwritten-bytes: Bytes, die ein späterer Datensatz anders überschreibt
  records-after-end: Datensätze hinter dem Ende-Datensatz
  incomplete-records: Datensätze, die vor ihrer Prüfsumme enden (nur ganze
                   Bytepaare übernommen), und Doppelpunkte mit zu wenig Ziffern
  end-record:      1 mit Ende-Datensatz, 0 ohne (die Datei ist vielleicht abgeschnitten)
  text-after-end-line: Zeile, ab der hinter dem Ende-Datensatz noch Text steht, 0 wenn keiner
  checksums-wrong: Prüfsummen des Layouts, die nicht zu den Bytes passen

Eine ELF-Datei (eine übersetzte Firmware) ist keine HEX-Datei: Rückgabewert 1; ihre
Variablen liest „quarnelstone-cli format from-elf“.

Optionen:
  --format F     die Prüfsummen aus dem Layout neben dieser Format-Datei (sonst neben
                 DATEI.hex.HexFormat oder DATEI.HexFormat)
  --layout L     die Prüfsummen aus der Layout-Datei L
  --base ADR     das Abbild sind die 4096 Bytes ab ADR, mit erweiterten Adressen
  --strict       jede Warnung ist ein Fehler (Rückgabewert 1)
)"},
    {CliCommand::FormatChecksum,
     R"(Aufruf: quarnelstone-cli format checksum F.HexFormat --name NAME --at ADR
                                     --algorithm ALGORITHMUS --covers VON-BIS
                                     [--size N] [--byte-order little|big]

Legt im Layout neben F (F.HexLayout) eine Prüfsumme fest, oder ersetzt die gleichen
Namens: N Bytes an ADR, berechnet mit ALGORITHMUS über die Bytes VON bis BIS (beide
eingeschlossen). Gibt es noch kein Layout, entsteht eines; eine ganze Zahl der Firmware an
der Stelle der Prüfsumme (von „format from-elf“) weicht ihr. Format und Layout werden als
Paar gespeichert. Ein Layout daneben, das sich nicht lesen lässt oder zu einem anderen
Format gehört, bleibt, wie es ist: nichts wird geschrieben.

ALGORITHMUS: CRC-8/SMBUS, CRC-8/MAXIM-DOW, CRC-16/ARC, CRC-16/MODBUS, CRC-16/IBM-3740
(CRC-16/CCITT-FALSE), CRC-16/AUG-CCITT, CRC-16/XMODEM, CRC-16/KERMIT, CRC-16/MCRF4XX,
CRC-32/ISO-HDLC (CRC-32), CRC-32/MPEG-2, CRC-32/ISCSI (CRC-32C), SUM-8, SUM-16,
SUM-8/TWOS, XOR-8; Groß- und Kleinschreibung zählen nicht.

Optionen:
  --name NAME          der volle Name der Prüfsumme (calibration.crc)
  --at ADR             ihre erste Adresse
  --algorithm ALG      der Algorithmus
  --covers VON-BIS     die Bytes, über die sie gerechnet wird (0x0000-0x003D)
  --size N             1, 2 oder 4 Bytes (sonst so viele, wie der Wert braucht)
  --byte-order O       little (ohne die Option) oder big
)"},
    {CliCommand::Verify,
     R"(Aufruf: quarnelstone-cli verify DATEI.hex [--format F] [--layout L] [--base ADR]
                            [--strict]

Prüft jede Prüfsumme, die das Layout festlegt (Art „checksum“), und gibt je Prüfsumme
eine Zeile aus, durch Tabulatoren getrennt: Name, Adresse, Algorithmus, gespeicherter
Wert, berechneter Wert und „ok“ oder „falsch“.

Rückgabewert: 0 alle Prüfsummen stimmen (oder das Layout legt keine fest), 1 eine ist
falsch oder eine Datei ließ sich nicht lesen, 2 falscher Aufruf.

Optionen:
  --format F     Variablen und Layout aus dieser Format-Datei (sonst DATEI.hex.HexFormat
                 oder DATEI.HexFormat daneben)
  --layout L     die Layout-Datei L (sonst: F.HexLayout neben dem Format F)
  --base ADR     das Abbild sind die 4096 Bytes ab ADR, mit erweiterten Adressen
  --strict       jede Warnung ist ein Fehler (Rückgabewert 1)
)"},
    {CliCommand::Rewrite,
     R"(Aufruf: quarnelstone-cli rewrite DATEI.hex [-o AUSGABE [--force]] [--start ADR]
                             [--size N] [--record-bytes B] [--base ADR] [--strict]

Liest die HEX-Datei wie das Programm (Startadresse, Größe und Datensatzlänge kommen aus
der Datei) und schreibt das Abbild allein neu, in AUSGABE oder auf die Standardausgabe.
Aus einer ganzen Firmware holt rewrite so das EEPROM-Fenster heraus (--base); alles
außerhalb bleibt weg. Werte in einer ganzen Firmware ändert set, das den Rest behält.
Auf die eigene Eingabe schreibt rewrite eine solche Datei nur mit --force.

Optionen:
  -o, --output AUSGABE  in diese Datei schreiben (sicher: erst ganz, dann umbenannt);
                        „-“ ist die Standardausgabe
  --force               auch dann, wenn AUSGABE die Eingabe ist und Daten außerhalb
                        des Abbilds hat
  --start ADR           Startadresse, 0 bis 0xFFFFFFFF
  --size N              Größe des Abbilds, 0 bis 4096
  --record-bytes B      Bytes je Datensatz: 1, 2, 4, 8, 16, 32, 64 oder 128
  --base ADR            die 4096 Bytes ab ADR lesen und wieder dorthin schreiben
                        (0x810000: AVR .eeprom, 0xF00000: PIC18)
  --strict              bei jeder Warnung nichts schreiben (Rückgabewert 1)
)"},
    {CliCommand::Show,
     R"(Aufruf: quarnelstone-cli show DATEI.hex [--format F.HexFormat] [--layout L]
                          [--from ADR] [--count N] [--json] [--base ADR] [--strict]

Zeigt je Adresse die Texte der Variablenzeile, durch Tabulatoren getrennt, unter der
Kopfzeile Name Add Typ s E c c dez hex BYTE WORD DWORD char short long float double.
float und double zeigen die Bytes jeder Adresse als IEEE-754-Zahl (inf, -inf, nan);
bei float- und double-Variablen zeigt dez den Wert und hex die Bits.
Ohne --from und --count: von 0 bis zum Ende des Abbilds, mindestens 32 Zeilen.
Steuerzeichen im Zeichen und im Namen erscheinen als \xNN.
show zeigt die Zeilen des Formats; die Variablen des Layouts mit ihren Werten zeigt vars.

Optionen:
  --format F     Variablen aus dieser Format-Datei (sonst aus DATEI.hex.HexFormat oder
                 DATEI.HexFormat daneben, wenn es sie gibt; sonst 8 Bit, ohne Namen)
  --layout L     die Layout-Datei L (sonst: F.HexLayout neben dem Format F, wenn es sie
                 gibt); eine unlesbare Layout-Datei ist ein Fehler
  --from ADR     erste Adresse
  --count N      Anzahl der Zeilen
  --json         ein JSON-Array von Objekten mit denselben Schlüsseln (c und cx für
                 die beiden Zeichenspalten)
  --base ADR     das Abbild sind die 4096 Bytes ab ADR, mit erweiterten Adressen
  --strict       jede Warnung ist ein Fehler (Rückgabewert 1)
)"},
    {CliCommand::Set,
     R"(Aufruf: quarnelstone-cli set DATEI.hex [--format F.HexFormat] [--layout L]
                         (-o AUSGABE | --in-place [--force])
                         [--start ADR] [--size N] [--record-bytes B] [--base ADR]
                         [--values WERTE.csv|WERTE.json] [--strict] [--raw] [--no-checksums]
                         ZIEL=WERT...
       quarnelstone-cli set DATEI.hex --values-from ANDERE.hex (-o AUSGABE | --in-place)
                         (NAME... | --all-differences) [Optionen wie oben]

Setzt Werte wie die Zellen „dez“ und „hex“ und schreibt das Abbild neu: dieselbe Regel
nimmt dieselben Texte an und lehnt dieselben mit derselben Begründung ab. Hat die Datei
Daten außerhalb des Abbilds (eine ganze Firmware: mit --base außerhalb des Fensters,
ohne --base oberhalb von 0x0FFF), schreibt set nur das Fenster zurück und behält jedes
Byte außerhalb an seiner Adresse; hat sie erweiterte Adressen, braucht set dann --base.
ZIEL ist ein Variablenname aus der Format-Datei (genau so geschrieben) oder eine Adresse
mit 0x. WERT ist dezimal (wie in „dez“) oder mit 0x hexadezimal (wie in „hex“), ohne
Leerzeichen und ohne Pluszeichen. Erlaubt sind:
   8 Bit: -128 bis 255               (0x0 bis 0xFF)
  16 Bit: -32768 bis 65535           (0x0 bis 0xFFFF)
  32 Bit: -2147483648 bis 4294967295 (0x0 bis 0xFFFFFFFF)
  float:  Dezimalzahlen wie 1.5, 1,5 oder -2e-3 bis ±3.4028235e38, inf, nan
          (mit 0x: die 32 Bits, 0x0 bis 0xFFFFFFFF)
  double: Dezimalzahlen bis ±1.7976931348623157e308, inf, nan
          (mit 0x: die 64 Bits, 0x0 bis 0xFFFFFFFFFFFFFFFF)
Mit einem Layout (F.HexLayout neben F oder --layout) ist ZIEL auch der volle Name
(alarmThreshold, link.flags.ready) und WERT, was die Zeile des Programms annimmt:
  Aufzählung: ein Name (mode=MODE_AUTO) oder eine Zahl, die passt
  Bitfeld:    eine Zahl, die in seine Bits passt; nur diese Bits ändern sich
  Text:       bis zu N-1 Zeichen (char[N]), der Rest wird mit NUL gefüllt
  64 Bit:     -9223372036854775808 bis 18446744073709551615 (0x0 bis 0xFFFFFFFFFFFFFFFF)
  bool:       0, 1, true oder false
Hat die Variable im Layout eine Einheit oder Skalierung, ist WERT ihr physikalischer
Wert, mit oder ohne Einheit, mit Punkt oder Komma (tempOffset=-2.5, "tempOffset=-2,5 °C");
gespeichert wird der nächste Rohwert. Mit --raw (oder mit 0x) ist WERT der Rohwert.
Werte außerhalb von min und max lehnt set ab, wie das Programm.
Die Variable muss in dem Bereich liegen, den die Datei enthält (--start, --size).
Ist eine Zuweisung nicht möglich, wird nichts geschrieben.
Mit --values-from kommen die Werte der genannten Variablen (voller oder gespeicherter
Name, oder 0x und die Adresse) aus ANDERE.hex, gelesen mit den Variablen von DATEI.hex;
ein Bitfeld nimmt nur seine Bits. --all-differences nimmt alles, was diff auflistet.
Ein unbekannter Name schreibt nichts.
Legt das Layout Prüfsummen fest (Art „checksum“), berechnet set jede neu, über deren
Bereich sich ein Byte ändert, und nennt sie auf der Standardfehlerausgabe; eine, die
schon vorher falsch war, bleibt falsch (set sagt es). Eine Prüfsumme nimmt keinen Wert
über ihren Namen; über ihre Adresse geschrieben, bleibt sie, wie geschrieben.

Optionen:
  --format F         Variablen aus dieser Format-Datei (sonst aus DATEI.hex.HexFormat
                     oder DATEI.HexFormat daneben; sonst 8 Bit, ohne Namen)
  --layout L         die Layout-Datei L (sonst: F.HexLayout neben dem Format F, wenn es
                     sie gibt)
  -o, --output A     in die Datei A schreiben; „-“ ist die Standardausgabe
  --in-place         DATEI.hex ersetzen (sicher: erst ganz, dann umbenannt); hat ein
                     anderes Programm sie seit dem Lesen geändert, bleibt sie, wie sie ist
  --force            mit --in-place: auch dann ersetzen
  --values W         die Werte der Datei W dazu: JSON, wie „vars --json“ es schreibt,
                     oder CSV, wie „vars --csv“ es schreibt (nur name und value zählen);
                     Zuweisungen auf der Befehlszeile gelten nach ihnen
  --start, --size, --record-bytes, --base  wie bei rewrite
  --strict           bei jeder Warnung nichts schreiben (Rückgabewert 1)
  --values-from B    die Werte der genannten Variablen aus dem Abbild B
  --all-differences  mit --values-from: jeden Unterschied übernehmen
  --raw              Werte skalierter Variablen sind Rohwerte, nicht physikalische
  --no-checksums     die Prüfsummen des Layouts nicht neu berechnen
  --                 alles Folgende sind Zuweisungen, auch wenn es mit - beginnt
)"},
    {CliCommand::Diff,
     R"(Aufruf: quarnelstone-cli diff A.hex B.hex [--format F.HexFormat] [--layout L] [--json]
                          [--base ADR] [--strict]

Vergleicht zwei Abbilder Variable für Variable: eine Zeile je Variable, deren Bytes
sich unterscheiden, mit Adresse, Name, „dez“ in A und B und den Bytes in A und B.
Adressen, die eine längere Variable überdeckt, zählen zu dieser Variablen.
float- und double-Variablen vergleicht diff nach dem Wert: 0 und -0 sind gleich,
ebenso zwei NaN. Mit einem Layout vergleicht diff dessen Variablen (ein Bitfeld nach
seinen Bits) und zeigt den vollen Namen und den Wert wie vars (Spalten Wert A, Wert B).

Optionen:
  --format F     Variablen aus dieser Format-Datei (sonst aus A.hex.HexFormat oder
                 A.HexFormat neben A; sonst 8 Bit, ohne Namen)
  --layout L     die Layout-Datei L (sonst: F.HexLayout neben dem Format F, wenn es sie
                 gibt)
  --json         ein JSON-Array statt der Tabelle: je abweichender Variable ein Objekt
                 mit name, address, kind, a, b, bytesA, bytesB (und unit, wo es eine
                 gibt), je Folge abweichender Bytes ohne Namen eines mit address,
                 count, kind "bytes", bytesA, bytesB
  --base ADR     beide Abbilder sind die 4096 Bytes ab ADR, mit erweiterten Adressen
  --strict       jede Warnung ist ein Fehler

Rückgabewert: 0 gleich, 1 verschieden, 2 Fehler.
)"},
    {CliCommand::Vars,
     R"(Aufruf: quarnelstone-cli vars DATEI.hex [--format F.HexFormat] [--layout L]
                          [--json | --csv] [--base ADR] [--strict]

Listet jede Variable mit Namen: die des Layouts (F.HexLayout neben F oder --layout)
mit vollem Namen, dazu die benannten Variablen des Formats, die kein Eintrag des
Layouts abdeckt. Je Variable: Name, Adresse (0x0004), Art (int, uint, float, double,
bool, enum, bitfield, text), Wert wie im Programm (der Name des Aufzählungswerts, der
Wert des Bitfelds, der Text) und die Zahl dahinter (Roh; bei einem Text die Bytes
hexadezimal). Steuerzeichen in Namen und Texten erscheinen als \xNN.

Optionen:
  --format F     die Format-Datei (sonst DATEI.hex.HexFormat oder DATEI.HexFormat
                 daneben; ohne sie und ohne --layout ein Fehler)
  --layout L     die Layout-Datei L statt der neben F
  --json         ein JSON-Array von Objekten mit den Schlüsseln name, address, kind,
                 value und raw; raw ist eine Zahl, wenn ein double sie genau fasst,
                 sonst ein Text
  --csv          CSV nach RFC 4180 mit der Kopfzeile name,address,kind,value,raw,unit;
                 „set --values“ liest sie wieder
  --base ADR     das Abbild sind die 4096 Bytes ab ADR, mit erweiterten Adressen
  --strict       jede Warnung ist ein Fehler (Rückgabewert 1)
)"},
    {CliCommand::Stamp,
     R"(Aufruf: quarnelstone-cli stamp VORLAGE.hex -o MUSTER [--count N] [ZIEL=WERT...]
                          [--values GERAETE.csv] [--format F] [--layout L] [--base ADR]
                          [--sync-each] [--strict]

Schreibt aus der Vorlage ein Abbild je Gerät, jedes mit seinen Werten, gesetzt und
geprüft wie bei set:
  ZIEL=1000+        ein Zähler: 1000 im ersten Abbild, 1001 im zweiten, ...
  ZIEL=0x1000+16    ein Zähler in Schritten von 16 (0x1000, 0x1010, ...)
  ZIEL=WERT         derselbe Wert in jedem Abbild
  --values G.csv    eine Zeile der CSV-Datei je Abbild; die Kopfzeile nennt die
                    Variablen (voller oder gespeicherter Name), die Zellen sind Werte,
                    wie set sie nimmt
Das MUSTER nennt die Ausgaben: {NAME} ist der Wert der Variablen NAME im Abbild,
{n} die laufende Nummer ab 1, {n:05} mit Nullen auf 5 Stellen; {{ und }} sind
Klammern. Ein Wert mit „/“, Steuerzeichen, leer, „.“ oder „..“ ergibt keinen Namen:
die Ausgaben bleiben in den Ordnern des Musters.

Vor der ersten Ausgabe wird alles geprüft: jeder Wert, jeder Wert jedes Zählers, jeder
Name (keiner doppelt, keiner die Vorlage). Eine Ablehnung nennt das Abbild oder die
Zeile der CSV-Datei, und nichts wird geschrieben. Eine ganze Firmware (mit --base)
behält in jeder Ausgabe jedes Byte außerhalb des Fensters. Jede Ausgabe wird sicher
geschrieben wie bei -o (erst ganz, dann umbenannt); auf die Platte gebracht werden
alle zusammen am Ende. Zum Schluss steht auf der Standardausgabe, wie viele Dateien
geschrieben sind.

Optionen:
  -o, --output M   das Muster der Ausgaben
  --count N        so viele Abbilder (ohne --values nötig; mit ihm so viele wie Zeilen)
  --values G.csv   die Werte je Abbild aus der CSV-Datei
  --format F, --layout L, --base ADR, --strict  wie bei set
  --sync-each      jede Ausgabe einzeln auf die Platte bringen, bevor die nächste kommt
)"},
    {CliCommand::Migrate,
     R"(Aufruf: quarnelstone-cli migrate ALT.hex --from ALT.HexLayout --to NEU.HexLayout -o NEU.hex
                          [--defaults NEU-WERK.hex] [--base ADR] [--report DATEI]
                          [--json] [--force] [--strict]

Überträgt das Abbild einer Firmware auf das Layout ihrer nächsten Version, Variable für
Variable nach dem vollen Namen (oder einem Namen, den das neue Layout unter
„formerly“ nennt):
  übernommen   derselbe Typ, derselbe Wert
  umgewandelt  eine Ganzzahl in eine andere Größe oder Vorzeichen, eine Ganzzahl in
               eine Gleitkommazahl und zurück (nur genau), eine Aufzählung nach dem
               Namen ihres Werts, ein Bitfeld nach seinem Wert, ein Text gekürzt oder
               aufgefüllt, ein physikalischer Wert über beide Skalen bei gleicher
               Einheit; jede Prüfsumme des neuen Layouts über die neuen Bytes
  Vorgabe      fehlt im alten Layout: der Wert aus --defaults, sonst 0xFF
  entfallen    fehlt im neuen Layout: mit seinem alten Wert genannt
  abgelehnt    ein Wert, der nicht passt, ein Aufzählungsname, den es nicht mehr gibt
Bei einer Ablehnung wird nichts geschrieben (Rückgabewert 2); --force behält dort die
neue Vorgabe und nennt es. Statt eines Layouts darf die ELF-Datei der Firmware stehen
(gelesen wie bei „format from-elf“) oder eine Format-Datei mit dem Layout daneben.

Markiert ein Layout die Variable mit der Layout-Version ("role": "layout-version", die
Version als "version"), muss das alte Abbild die Version des alten Layouts tragen (hat
nur das neue eine, darf es nicht schon dessen Version tragen) und das Werksabbild die
des neuen; sonst wird das Abbild ganz abgelehnt, auch mit --force, und nichts
geschrieben. Das neue Abbild trägt die Version des neuen Layouts.

Optionen:
  --from A, --to N    altes und neues Layout (*.HexLayout, *.HexFormat oder *.elf)
  -o, --output NEU    das neue Abbild; „-“ nur zusammen mit --report
  --defaults W.hex    das Werksabbild der neuen Firmware (von „format from-elf --image“)
  --report DATEI      den Bericht in die Datei statt auf die Standardausgabe
  --json              den Bericht als JSON-Array (fate, name, oldName, old, new, note,
                      forced)
  --force             Ablehnungen durch die neue Vorgabe ersetzen
  --base ADR, --strict  wie bei set (für das alte Abbild und das Werksabbild)
)"},
    {CliCommand::FormatShow,
     R"(Aufruf: quarnelstone-cli format show F.HexFormat [--from ADR] [--count N] [--json]

Listet die Beschreibungen, die einen Namen haben oder von der eingebauten (8 Bit,
vorzeichenbehaftet, little-endian, ohne Namen) abweichen: Adresse, Name, Typcode,
Typ, Vorzeichen-Flag s und Little-Endian-Flag E.

Optionen:
  --from ADR     erste Adresse
  --count N      Anzahl der Adressen
  --json         ein JSON-Array statt der Tabelle
)"},
    {CliCommand::FormatDefine,
     R"(Aufruf: quarnelstone-cli format define F.HexFormat ADR NAME --type TYP
                                   [--signed | --unsigned]
                                   [--little-endian | --big-endian]

Beschreibt die Variable an der Adresse ADR (0 bis 0xFFF) und schreibt die Format-Datei
sicher neu. Gibt es die Datei noch nicht, entsteht sie mit eingebauten Beschreibungen.
Eine Datei mit falscher Größe wird nie überschrieben. Der Name wird wie in der
Namenszelle auf 11 Bytes gekürzt; ein leerer Name ("") löscht ihn.

Optionen:
  --type TYP                      8, 16, 32, float oder double
  --signed, --unsigned            Vorzeichen (ohne Angabe: bleibt, wie es ist)
  --little-endian, --big-endian   Byte-Reihenfolge (ohne Angabe: bleibt, wie sie ist)
)"},
    {CliCommand::FormatFromElf,
     R"(Aufruf: quarnelstone-cli format from-elf FIRMWARE.elf [--section NAME]
                                     (-o NEU.HexFormat | --into VORHANDEN.HexFormat)
                                     [--image ABBILD.hex]

Liest die Variablen eines Abschnitts der gelinkten Firmware (Standard: .eeprom) aus
ihren Debug-Informationen (DWARF 2 bis 5; am besten mit -gdwarf-4 übersetzt) und
beschreibt sie in einer Format-Datei. Adressen zählen ab dem Anfang des Abschnitts.

  - 1, 2 und 4 Bytes große Ganzzahlen, Zeichen, Aufzählungen, _Bool und Zeiger mit
    ihrem Vorzeichen; float als float, double als double (4 Bytes: float)
  - Felder Element für Element (lut[3]), Strukturen und Unionen Glied für Glied
    (cfg.baud); typedef, const und volatile zählen nicht
  - little-endian, wenn die ELF-Datei es ist
  - Namen über 11 Bytes werden lesbar gekürzt ("settings.channel[2].gain" wird
    "s.c[2].gain") und bleiben eindeutig (~2, ~3, ...)

Was sich nicht beschreiben lässt (8-Byte-Ganzzahlen, Bitfelder, Bytes hinter den 4096
des EEPROMs, Füllbytes), bleibt ohne Namen (8 Bit mit Vorzeichen) und wird als Hinweis
mit dem Namen der Variablen gemeldet.
Daneben entsteht die Layout-Datei F.HexLayout (JSON): je Wert der volle Name, Adresse,
Größe, Byte-Reihenfolge und Art, mit den Namen der Aufzählungswerte, den Bits der
Bitfelder, char-Feldern als Text und 8-Byte-Ganzzahlen. Mit --into bleibt, was jemand
von Hand in die Einträge geschrieben hat (etwa "unit"), und Einträge, die es in der
Firmware nicht mehr gibt, werden als Hinweis genannt.
Ausgabe: eine Tabelle aller Werte mit vollem Namen, gespeichertem Namen, Adresse, Typ,
Vorzeichen s und Little-Endian E.
Bei einem Fehler wird nichts geschrieben.

Optionen:
  --section NAME     ein anderer Abschnitt als .eeprom
  -o, --output F     eine neue Format-Datei F schreiben, dazu ihr Layout daneben
  --into F           nur die Adressen des Abschnitts in der vorhandenen Format-Datei F
                     und in ihrem Layout ändern, alle anderen bleiben
  --image A          die Anfangswerte des Abschnitts als HEX-Datei A schreiben
)"},
    {CliCommand::Checksum,
     R"(Aufruf: quarnelstone-cli checksum detect DATEI.hex... [--at ADR] [--json]

Prüfsummen in EEPROM-Abbildern. „quarnelstone-cli checksum detect --help“ zeigt die
Einzelheiten.
)"},
    {CliCommand::ChecksumDetect,
     R"(Aufruf: quarnelstone-cli checksum detect DATEI.hex... [--at ADR] [--format F.HexFormat]
                                     [--limit N] [--json] [--base ADR] [--strict]

Sucht eine Prüfsumme, die niemand beschrieben hat: jeder Algorithmus des Katalogs,
jeder Bereich und jede Stelle außerhalb davon, an der der Wert des Bereichs steht
(little- oder big-endian, in 1, 2 oder 4 Bytes, so breit wie der Algorithmus).
Mehrere Abbilder desselben Blocks (etwa ab Werk und kalibriert) grenzen die
Kandidaten ein: ein Kandidat muss in jedem gelten.

Algorithmen: CRC-8/SMBUS, CRC-8/MAXIM-DOW, CRC-16/ARC, CRC-16/MODBUS,
CRC-16/IBM-3740 (CRC-16/CCITT-FALSE), CRC-16/AUG-CCITT, CRC-16/XMODEM,
CRC-16/KERMIT, CRC-16/MCRF4XX, CRC-32/ISO-HDLC (CRC-32), CRC-32/MPEG-2,
CRC-32/ISCSI (CRC-32C), SUM-8 und SUM-16 (die Bytes addiert), SUM-8/TWOS (alle
Bytes samt Prüfsumme ergeben 0), XOR-8.

Ausgabe: je Kandidat Algorithmus, Bereich (Von, Bis), Adresse, Bytes und
Reihenfolge der Prüfsumme, ihr Wert und ihre Lage: block (der Bereich beginnt an
einem Blockanfang und endet direkt vor der Prüfsumme), beside (die Prüfsumme steht
direkt hinter oder vor dem Bereich) oder apart. Reihenfolge: zuerst block, dann
beside, dann der breitere Algorithmus (ein Zufallstreffer von 8 Bit ist 256-mal
wahrscheinlicher als einer von 16), dann der längere Bereich, dann die niedrigere
Adresse. Blockanfang ist die Adresse 0 und, mit einem Format, jede Adresse, an der
eine benannte Variable beginnt. Auf Standardfehler steht, wie viele Kandidaten es
insgesamt gibt; in einem Abbild von 4 KiB sind es durch Zufall viele.
Rückgabewert 0 auch ohne Kandidaten.

Optionen:
  --at ADR       nur eine Prüfsumme, die an ADR beginnt
  --format F     die Format-Datei (sonst DATEI.hex.HexFormat oder DATEI.HexFormat
                 neben der ersten Datei); ihre benannten Variablen sind Blockanfänge
  --limit N      höchstens N Kandidaten zeigen (1 bis 1000, Standard 20)
  --json         ein JSON-Objekt: found (alle Kandidaten) und candidates (ein Array
                 von Objekten mit den Schlüsseln algorithm, from, to, address, size,
                 byteOrder, stored und position)
  --base ADR     die Abbilder sind die 4096 Bytes ab ADR, mit erweiterten Adressen
  --strict       jede Warnung ist ein Fehler (Rückgabewert 1)
)"},
});

} // namespace

std::string_view HelpText(CliCommand command) {
    for (const HelpEntry& entry : kHelpTexts)
        if (entry.command == command)
            return entry.strText;
    return kHelpTexts[0].strText;
}
