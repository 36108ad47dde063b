<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ByteCopy</name>
    <message>
        <source>Nicht kopiert: Von %1 bis %2 liegt keine benannte Variable.</source>
        <translation>Not copied: there is no named variable from %1 to %2.</translation>
    </message>
    <message>
        <source>1 Byte kopiert.</source>
        <translation>1 byte copied.</translation>
    </message>
    <message>
        <source>%1 Bytes kopiert.</source>
        <translation>%1 bytes copied.</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Dateiversion %1</source>
        <translation>File version %1</translation>
    </message>
    <message>
        <source>Die Quarnelstone-Entwickler</source>
        <translation>The Quarnelstone developers</translation>
    </message>
    <message>
        <source>Info über Quarnelstone</source>
        <translation>About Quarnelstone</translation>
    </message>
    <message>
        <source>Quarnelstone, Version 1.0</source>
        <translation>Quarnelstone, version 1.0</translation>
    </message>
    <message>
        <source>Lizenz: GNU General Public License, Version 3 oder später (GPL-3.0-or-later)</source>
        <translation>License: GNU General Public License, version 3 or later (GPL-3.0-or-later)</translation>
    </message>
</context>
<context>
    <name>CChecksumDeclareDlg</name>
    <message>
        <source>Prüfsumme festlegen</source>
        <translation>Declare Checksum</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Algorithmus:</source>
        <translation>&amp;Algorithm:</translation>
    </message>
    <message>
        <source>A&amp;dresse (hex):</source>
        <translation>A&amp;ddress (hex):</translation>
    </message>
    <message>
        <source>Bereich &amp;von (hex):</source>
        <translation>Range &amp;from (hex):</translation>
    </message>
    <message>
        <source>Bereich &amp;bis (hex):</source>
        <translation>Range &amp;to (hex):</translation>
    </message>
    <message>
        <source>&amp;Größe (Bytes):</source>
        <translation>&amp;Size (bytes):</translation>
    </message>
    <message>
        <source>Little Endian</source>
        <translation>Little Endian</translation>
    </message>
    <message>
        <source>Big Endian</source>
        <translation>Big Endian</translation>
    </message>
    <message>
        <source>Byte&amp;reihenfolge:</source>
        <translation>Byte &amp;order:</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Die Prüfsumme braucht einen Namen.</source>
        <translation>The checksum needs a name.</translation>
    </message>
    <message>
        <source>Adresse und Bereich sind hexadezimale Adressen von 0000 bis 0FFF.</source>
        <translation>Address and range are hexadecimal addresses from 0000 to 0FFF.</translation>
    </message>
</context>
<context>
    <name>CCommandLineInfo</name>
    <message>
        <source>DATEI ...</source>
        <translation>FILE ...</translation>
    </message>
    <message>
        <source>öffnet jede Datei als Dokument. Läuft das Programm für diesen Benutzer
auf derselben Anzeige schon, öffnet es die Dateien dort.</source>
        <translation>opens each file as a document. If the program already runs for this user
on the same display, it opens the files there.</translation>
    </message>
    <message>
        <source>-dde [DATEI ...]</source>
        <translation>-dde [FILE ...]</translation>
    </message>
    <message>
        <source>übergibt die Dateien dem laufenden Programm, wie es die
Arbeitsumgebung tut; ohne Datei wartet das Programm verborgen.</source>
        <translation>hands the files to the running program, as the desktop
does; without a file the program waits hidden.</translation>
    </message>
    <message>
        <source>-Register</source>
        <translation>-Register</translation>
    </message>
    <message>
        <source>richtet die Einbindung in die Arbeitsumgebung für den Benutzer ein.</source>
        <translation>sets up the desktop integration for the user.</translation>
    </message>
    <message>
        <source>-Unregister</source>
        <translation>-Unregister</translation>
    </message>
    <message>
        <source>entfernt diese Einbindung und die Einstellungen des Programms.</source>
        <translation>removes this integration and the program&apos;s settings.</translation>
    </message>
    <message>
        <source>-p DATEI</source>
        <translation>-p FILE</translation>
    </message>
    <message>
        <source>druckt die Datei auf dem Standarddrucker und endet. Ohne Drucker steht
der Grund auf der Standardfehlerausgabe, der Exit-Code ist 1.</source>
        <translation>prints the file on the default printer and ends. Without a printer the
reason goes to standard error and the exit code is 1.</translation>
    </message>
    <message>
        <source>-pt DATEI DRUCKER TREIBER ANSCHLUSS</source>
        <translation>-pt FILE PRINTER DRIVER PORT</translation>
    </message>
    <message>
        <source>wie -p, auf dem genannten Drucker; TREIBER und ANSCHLUSS werden
nicht gebraucht.</source>
        <translation>like -p, on the printer named; DRIVER and PORT are
not used.</translation>
    </message>
    <message>
        <source>-Embedding, -Automation</source>
        <translation>-Embedding, -Automation</translation>
    </message>
    <message>
        <source>läuft ohne Fenster und Dokument, bis es von außen beendet wird.</source>
        <translation>runs without a window or document until ended from outside.</translation>
    </message>
    <message>
        <source>-h, --help</source>
        <translation>-h, --help</translation>
    </message>
    <message>
        <source>zeigt diese Hilfe und endet.</source>
        <translation>shows this help and ends.</translation>
    </message>
    <message>
        <source>--version</source>
        <translation>--version</translation>
    </message>
    <message>
        <source>zeigt die Version und endet.</source>
        <translation>shows the version and ends.</translation>
    </message>
    <message>
        <source>Aufruf: quarnelstone [DATEI ...]
        quarnelstone -dde [DATEI ...]
        quarnelstone -Register | -Unregister

Bearbeitet EEPROM-Abbilder von Mikrocontrollern in Intel-HEX-Dateien (*.hex).

Schalter beginnen mit einem oder zwei Strichen; nach -- ist jedes Argument ein
Dateiname. Unbekannte Schalter werden übergangen.

</source>
        <translation>Usage: quarnelstone [FILE ...]
       quarnelstone -dde [FILE ...]
       quarnelstone -Register | -Unregister

Edits EEPROM images of microcontrollers in Intel HEX files (*.hex).

Switches begin with one or two dashes; after -- every argument is a
file name. Unknown switches are ignored.

</translation>
    </message>
    <message>
        <source>
Mehr in der Handbuchseite: man quarnelstone
</source>
        <translation>
More in the manual page: man quarnelstone
</translation>
    </message>
</context>
<context>
    <name>CComparePanel</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Wert A</source>
        <translation>Value A</translation>
    </message>
    <message>
        <source>Wert B</source>
        <translation>Value B</translation>
    </message>
    <message>
        <source>Byte ohne Namen</source>
        <translation>Byte without a name</translation>
    </message>
    <message>
        <source>%1 Bytes ohne Namen</source>
        <translation>%1 bytes without a name</translation>
    </message>
    <message>
        <source>Nur &amp;Unterschiede</source>
        <translation>Only &amp;differences</translation>
    </message>
    <message>
        <source>&amp;Nach A übernehmen</source>
        <translation>&amp;Take into A</translation>
    </message>
    <message>
        <source>Übernimmt die Werte der gewählten Zeilen aus B in A.</source>
        <translation>Takes the values of the selected lines from B into A.</translation>
    </message>
    <message>
        <source>A&amp;lle übernehmen</source>
        <translation>Take a&amp;ll</translation>
    </message>
    <message>
        <source>Übernimmt alle abweichenden Werte aus B in A.</source>
        <translation>Takes every differing value from B into A.</translation>
    </message>
    <message>
        <source>Vergleich s&amp;chließen</source>
        <translation>&amp;Close comparison</translation>
    </message>
    <message>
        <source>Vergleich mit %1: %2</source>
        <translation>Comparison with %1: %2</translation>
    </message>
    <message>
        <source>1 Unterschied</source>
        <translation>1 difference</translation>
    </message>
    <message>
        <source>%1 Unterschiede</source>
        <translation>%1 differences</translation>
    </message>
    <message>
        <source>1 Wert aus %1</source>
        <translation>1 value from %1</translation>
    </message>
    <message>
        <source>%1 Werte aus %2</source>
        <translation>%1 values from %2</translation>
    </message>
    <message>
        <source>%1, %2: in A %3, in B %4, weicht ab</source>
        <translation>%1, %2: in A %3, in B %4, differs</translation>
    </message>
    <message>
        <source>%1, %2: in A %3, in B %4</source>
        <translation>%1, %2: in A %3, in B %4</translation>
    </message>
</context>
<context>
    <name>CDocManager</name>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source> [Format*]</source>
        <translation> [Format*]</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>B ist das offene Dokument, wie es beim Vergleichen war, gelesen mit den Variablen von A.</source>
        <translation>B is the open document as it was when compared, read with the variables of A.</translation>
    </message>
    <message>
        <source>Vergleichen mit</source>
        <translation>Compare With</translation>
    </message>
    <message>
        <source>Die Datei „%1“ kann nicht gelesen werden.
%2.</source>
        <translation>The file “%1” cannot be read.
%2.</translation>
    </message>
    <message>
        <source> Das Abbild ist das EEPROM-Fenster ab %1.</source>
        <translation> The image is the EEPROM window from %1.</translation>
    </message>
    <message>
        <source>B ist mit den Variablen von A gelesen; ein eigenes Format neben %1 bleibt unbeachtet.%2</source>
        <translation>B is read with the variables of A; a format of its own beside %1 is ignored.%2</translation>
    </message>
    <message>
        <source>Die Datei „%1“ kann nicht geöffnet werden.
%2.</source>
        <translation>The file “%1” cannot be opened.
%2.</translation>
    </message>
    <message>
        <source>„%1“: %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>fehlerhafte Zeilen, gelesen, so weit es ging:</source>
        <translation>damaged lines, read as far as possible:</translation>
    </message>
    <message>
        <source>%1 Prüfsumme ist falsch (Bearbeiten › Prüfsummen neu berechnen berichtigt sie):</source>
        <translation>%1 checksum is wrong (Edit › Recompute Checksums corrects it):</translation>
    </message>
    <message>
        <source>%1 Prüfsummen sind falsch (Bearbeiten › Prüfsummen neu berechnen berichtigt sie):</source>
        <translation>%1 checksums are wrong (Edit › Recompute Checksums corrects them):</translation>
    </message>
    <message>
        <source>%1: %2 Prüfsumme(n) falsch.</source>
        <translation>%1: %2 checksum(s) wrong.</translation>
    </message>
    <message>
        <source>%1: %2 Zeile(n) mit falscher Prüfsumme, %3 unvollständige Zeile(n).</source>
        <translation>%1: %2 line(s) with a wrong checksum, %3 incomplete line(s).</translation>
    </message>
    <message>
        <source>Die Format-Datei „%1“ wurde nicht geladen: %2.</source>
        <translation>The format file “%1” was not loaded: %2.</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht gespeichert werden.
%2.</source>
        <translation>The file “%1” could not be saved.
%2.</translation>
    </message>
    <message>
        <source> – EEPROM-Fenster ab 0x%1</source>
        <translation> – EEPROM window from 0x%1</translation>
    </message>
</context>
<context>
    <name>CEditCommands</name>
    <message>
        <source>Nicht eingefügt: %1</source>
        <translation>Not pasted: %1</translation>
    </message>
    <message>
        <source>Nicht eingefügt: %1 Bytes ab %2 reichen über das Ende des Abbilds bei %3 hinaus.</source>
        <translation>Not pasted: %1 bytes from %2 reach beyond the end of the image at %3.</translation>
    </message>
    <message>
        <source>%1 Bytes eingefügt</source>
        <translation>%1 bytes pasted</translation>
    </message>
    <message>
        <source>Nicht eingefügt: Das Abbild hat die Größe 0, es nimmt keine Bytes auf.</source>
        <translation>Not pasted: the image has size 0 and takes no bytes.</translation>
    </message>
    <message>
        <source>Nicht eingefügt: „%1“ bei %2: %3.</source>
        <translation>Not pasted: “%1” at %2: %3.</translation>
    </message>
    <message>
        <source>Nicht eingefügt: Die Prüfsumme „%1“ bei %2 wird berechnet, nicht eingefügt, und die Bytes für sie passen nicht zu dem, was sie abdeckt.</source>
        <translation>Not pasted: the checksum “%1” at %2 is computed, not pasted, and the bytes for it do not fit what it covers.</translation>
    </message>
    <message>
        <source>%1 Bytes ab %2 eingefügt.</source>
        <translation>%1 bytes pasted from %2.</translation>
    </message>
</context>
<context>
    <name>CEepromWindowDlg</name>
    <message>
        <source>Ab der niedrigsten Datenadresse</source>
        <translation>From the lowest data address</translation>
    </message>
    <message>
        <source>%1: %2 bis %3 (%4 Datenbytes)</source>
        <translation>%1: %2 to %3 (%4 data bytes)</translation>
    </message>
    <message>
        <source>EEPROM-Fenster wählen</source>
        <translation>Choose EEPROM Window</translation>
    </message>
    <message>
        <source>„%1“ ist eine ganze Firmware: sie hat Daten außerhalb von 0x0000 bis 0x0FFF. Welche %2 Bytes sollen bearbeitet werden? Beim Speichern bleibt alles außerhalb des Fensters, wie es ist.</source>
        <translation>“%1” is a whole firmware: it has data outside 0x0000 to 0x0FFF. Which %2 bytes should be edited? On saving, everything outside the window stays as it is.</translation>
    </message>
    <message>
        <source>Ab dieser Adresse:</source>
        <translation>From this address:</translation>
    </message>
    <message>
        <source>z. B. 0x810000</source>
        <translation>e.g. 0x810000</translation>
    </message>
    <message>
        <source>Das Abbild wie bisher: 16-Bit-Adressen, erweiterte Adressen übergangen</source>
        <translation>The image as before: 16-bit addresses, extended addresses ignored</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Eine Adresse wie 0x810000; die %1 Bytes ab ihr dürfen keine 64-KiB-Grenze überschreiten (die letzten vier Ziffern höchstens F000).</source>
        <translation>An address such as 0x810000; the %1 bytes from it must not cross a 64 KiB boundary (the last four digits at most F000).</translation>
    </message>
</context>
<context>
    <name>CFindDlg</name>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>Name oder Teil davon</source>
        <translation>Name or part of it</translation>
    </message>
    <message>
        <source>z. B. temp</source>
        <translation>e.g. temp</translation>
    </message>
    <message>
        <source>&amp;Bytes (hex)</source>
        <translation>&amp;Bytes (hex)</translation>
    </message>
    <message>
        <source>Bytes in Hex-Ziffern</source>
        <translation>Bytes in hex digits</translation>
    </message>
    <message>
        <source>z. B. DE AD oder dead</source>
        <translation>e.g. DE AD or dead</translation>
    </message>
    <message>
        <source>&amp;Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>Text in Windows-1252</source>
        <translation>Text in Windows-1252</translation>
    </message>
    <message>
        <source>z. B. B-7</source>
        <translation>e.g. B-7</translation>
    </message>
    <message>
        <source>Suchen</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Suchen nach</source>
        <translation>Find by</translation>
    </message>
    <message>
        <source>&amp;Weitersuchen</source>
        <translation>Find Ne&amp;xt</translation>
    </message>
    <message>
        <source>&amp;Rückwärts</source>
        <translation>Find &amp;Previous</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ge&amp;sucht:</source>
        <translation>Fin&amp;d what:</translation>
    </message>
</context>
<context>
    <name>CHelpWindow</name>
    <message>
        <source>Quarnelstone-Hilfe</source>
        <translation>Quarnelstone Help</translation>
    </message>
    <message>
        <source>&amp;Zurück</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>&amp;Inhalt</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Die Hilfeseite „%1“ ist nicht vorhanden.</source>
        <translation>The help page “%1” does not exist.</translation>
    </message>
</context>
<context>
    <name>CLockIndicators</name>
    <message>
        <source>%1 aus</source>
        <translation>%1 off</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Letzte Datei</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>Menüleiste</source>
        <translation>Menu bar</translation>
    </message>
    <message>
        <source>Symbolleiste</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>Format-Datei</source>
        <translation>Format file</translation>
    </message>
    <message>
        <source>Statusleiste</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>Fenstergröße ändern</source>
        <translation>Resize window</translation>
    </message>
    <message>
        <source>%1 Prüfsumme(n) neu berechnet.</source>
        <translation>%1 checksum(s) recomputed.</translation>
    </message>
    <message>
        <source>Die Sprache wechselt beim nächsten Start von Quarnelstone.
The language changes the next time Quarnelstone starts.</source>
        <translation>The language changes the next time Quarnelstone starts.
Die Sprache wechselt beim nächsten Start von Quarnelstone.</translation>
    </message>
    <message>
        <source>Keine Variable an dieser Stelle</source>
        <translation>No variable at this place</translation>
    </message>
    <message>
        <source>Das Format wurde aus der Firmware %1 gemacht.</source>
        <translation>The format was made from the firmware %1.</translation>
    </message>
    <message>
        <source>Es ist keine Format-Datei geladen.</source>
        <translation>No format file is loaded.</translation>
    </message>
    <message>
        <source>Format-Datei: %1</source>
        <translation>Format file: %1</translation>
    </message>
    <message>
        <source>
Das Format wurde seitdem geändert und nicht gespeichert.</source>
        <translation>
The format has been changed since and not saved.</translation>
    </message>
    <message>
        <source>%1 fehlerhafte Zeile(n)</source>
        <translation>%1 damaged line(s)</translation>
    </message>
    <message>
        <source>%1 Prüfsumme(n) falsch</source>
        <translation>%1 checksum(s) wrong</translation>
    </message>
    <message>
        <source>„%1“ konnte nicht auf dem Drucker „%2“ gedruckt werden.</source>
        <translation>“%1” could not be printed on the printer “%2”.</translation>
    </message>
    <message>
        <source>„%1“ konnte nicht in die Datei „%2“ gedruckt werden.</source>
        <translation>“%1” could not be printed to the file “%2”.</translation>
    </message>
</context>
<context>
    <name>CMigrationDlg</name>
    <message>
        <source>%1 (erzwungen)</source>
        <translation>%1 (forced)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Keine Variablen.</source>
        <translation>No variables.</translation>
    </message>
    <message>
        <source>Ergebnis</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Alter Name</source>
        <translation>Old name</translation>
    </message>
    <message>
        <source>Wert alt</source>
        <translation>Old value</translation>
    </message>
    <message>
        <source>Wert neu</source>
        <translation>New value</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Auf neue Firmware übertragen</source>
        <translation>Migrate to New Firmware</translation>
    </message>
    <message>
        <source>Neue Firmware: %1</source>
        <translation>New firmware: %1</translation>
    </message>
    <message>
        <source>Werksabbild: keins; was die bisherige Firmware nicht hatte, bleibt ungeschrieben (0xFF).</source>
        <translation>Factory image: none; what the previous firmware did not have stays unwritten (0xFF).</translation>
    </message>
    <message>
        <source>Werksabbild: %1</source>
        <translation>Factory image: %1</translation>
    </message>
    <message>
        <source>Nicht jeder Wert lässt sich übertragen (siehe „abgelehnt“): so wird nichts übertragen, das Dokument bleibt, wie es ist. „Trotzdem übertragen“ gibt den abgelehnten Variablen die Vorgabe der neuen Firmware.</source>
        <translation>Not every value can be carried over (see “refused”): so nothing is carried over and the document stays as it is. “Migrate Anyway” gives the refused variables the new firmware&apos;s default.</translation>
    </message>
    <message>
        <source>Noch ist nichts geändert. „Übertragen“ macht das Dokument zum Abbild der neuen Firmware, mit ihrem Format und Layout; Rückgängig nimmt alles in einem Schritt zurück.</source>
        <translation>Nothing has changed yet. “Migrate” makes the document the image of the new firmware, with its format and layout; Undo takes it all back in one step.</translation>
    </message>
    <message>
        <source>Bericht: jede Variable mit altem und neuem Wert</source>
        <translation>Report: every variable with its old and new value</translation>
    </message>
    <message>
        <source>&amp;Werksabbild wählen...</source>
        <translation>Choose &amp;Factory Image...</translation>
    </message>
    <message>
        <source>&amp;Trotzdem übertragen</source>
        <translation>Migrate &amp;Anyway</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ü&amp;bertragen</source>
        <translation>&amp;Migrate</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CNavigationCommands</name>
    <message>
        <source>Keine Variable mit „%1“ im Namen.</source>
        <translation>No variable with “%1” in its name.</translation>
    </message>
    <message>
        <source>„%1“ gibt es in Windows-1252 nicht, in dem die Zeichen des Abbilds stehen.</source>
        <translation>“%1” does not exist in Windows-1252, in which the image&apos;s characters are written.</translation>
    </message>
    <message>
        <source>Die Bytes „%1“ stehen nirgends im Abbild.</source>
        <translation>The bytes “%1” are nowhere in the image.</translation>
    </message>
    <message>
        <source>Der Text „%1“ steht nirgends im Abbild.</source>
        <translation>The text “%1” is nowhere in the image.</translation>
    </message>
    <message>
        <source>Am Ende des Abbilds angekommen, vom Anfang an weitergesucht.</source>
        <translation>Reached the end of the image, went on from the start.</translation>
    </message>
    <message>
        <source>Am Anfang des Abbilds angekommen, vom Ende an weitergesucht.</source>
        <translation>Reached the start of the image, went on from the end.</translation>
    </message>
</context>
<context>
    <name>CNavigationDialogs</name>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Gehe zu Adresse</source>
        <translation>Go to Address</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>z. B. 0x100</source>
        <translation>e.g. 0x100</translation>
    </message>
    <message>
        <source>&amp;hexadezimal</source>
        <translation>&amp;hexadecimal</translation>
    </message>
    <message>
        <source>&amp;dezimal</source>
        <translation>&amp;decimal</translation>
    </message>
    <message>
        <source>&amp;Gehe zu</source>
        <translation>&amp;Go to</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Adresse:</source>
        <translation>&amp;Address:</translation>
    </message>
</context>
<context>
    <name>CPositionPane</name>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>CPrintSheet</name>
    <message>
        <source>dd.MM.yyyy HH:mm</source>
        <translation>yyyy-MM-dd HH:mm</translation>
    </message>
    <message>
        <source>(noch nicht gespeichert)</source>
        <translation>(not saved yet)</translation>
    </message>
    <message>
        <source>Datei:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Stand der Datei:</source>
        <translation>File modified:</translation>
    </message>
    <message>
        <source>EEPROM-Fenster:</source>
        <translation>EEPROM window:</translation>
    </message>
    <message>
        <source>ab %1 (hex %2) der Firmware-Datei</source>
        <translation>from %1 (hex %2) of the firmware file</translation>
    </message>
    <message>
        <source>Startadresse:</source>
        <translation>Start address:</translation>
    </message>
    <message>
        <source>%1 (hex %2)</source>
        <translation>%1 (hex %2)</translation>
    </message>
    <message>
        <source>Größe:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>%1 Bytes (hex %2)</source>
        <translation>%1 bytes (hex %2)</translation>
    </message>
    <message>
        <source>Bytes je Zeile:</source>
        <translation>Bytes per line:</translation>
    </message>
    <message>
        <source>&lt;p&gt;Keine benannten Variablen.&lt;/p&gt;</source>
        <translation>&lt;p&gt;No named variables.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;2&quot; width=&quot;100%&quot;&gt;&lt;thead&gt;&lt;tr&gt;&lt;th&gt;Adresse&lt;/th&gt;&lt;th&gt;Name&lt;/th&gt;&lt;th&gt;Typ&lt;/th&gt;&lt;th&gt;Vorzeichen&lt;/th&gt;&lt;th&gt;Byte-Reihenfolge&lt;/th&gt;&lt;th&gt;Wert dez&lt;/th&gt;&lt;th&gt;Wert hex&lt;/th&gt;&lt;/tr&gt;&lt;/thead&gt;</source>
        <translation>&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;2&quot; width=&quot;100%&quot;&gt;&lt;thead&gt;&lt;tr&gt;&lt;th&gt;Address&lt;/th&gt;&lt;th&gt;Name&lt;/th&gt;&lt;th&gt;Type&lt;/th&gt;&lt;th&gt;Signed&lt;/th&gt;&lt;th&gt;Byte order&lt;/th&gt;&lt;th&gt;Value dec&lt;/th&gt;&lt;th&gt;Value hex&lt;/th&gt;&lt;/tr&gt;&lt;/thead&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;%1&lt;/h2&gt;%2&lt;h3&gt;HEX-Text&lt;/h3&gt;&lt;pre style=&quot;white-space: pre-wrap&quot;&gt;%3&lt;/pre&gt;&lt;h3&gt;Variablen&lt;/h3&gt;%4</source>
        <translation>&lt;h2&gt;%1&lt;/h2&gt;%2&lt;h3&gt;HEX text&lt;/h3&gt;&lt;pre style=&quot;white-space: pre-wrap&quot;&gt;%3&lt;/pre&gt;&lt;h3&gt;Variables&lt;/h3&gt;%4</translation>
    </message>
    <message>
        <source>Gedruckt am %1</source>
        <translation>Printed on %1</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>CQuarnelstoneApp</name>
    <message>
        <source>Es ist kein Drucker eingerichtet. „%1“ wurde nicht gedruckt.</source>
        <translation>No printer is set up. “%1” was not printed.</translation>
    </message>
    <message>
        <source>Den Drucker „%1“ gibt es nicht. „%2“ wurde nicht gedruckt.</source>
        <translation>There is no printer “%1”. “%2” was not printed.</translation>
    </message>
    <message>
        <source>Die Einstellungen und die Desktop-Einbindung von Quarnelstone wurden entfernt.</source>
        <translation>The settings and the desktop integration of Quarnelstone were removed.</translation>
    </message>
    <message>
        <source>Die Einstellungen und die Desktop-Einbindung von Quarnelstone konnten nicht vollständig entfernt werden.</source>
        <translation>The settings and the desktop integration of Quarnelstone could not be removed completely.</translation>
    </message>
    <message>
        <source>Die Einstellungen aus „%1“ wurden nicht gelesen: %2. Quarnelstone startet mit den üblichen Einstellungen und lässt die Datei, wie sie ist.</source>
        <translation>The settings from “%1” were not read: %2. Quarnelstone starts with the usual settings and leaves the file as it is.</translation>
    </message>
</context>
<context>
    <name>CQuarnelstoneView</name>
    <message>
        <source>(ohne Namen)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Die Prüfsumme %1 war schon vorher falsch und bleibt es (Bearbeiten › Prüfsummen neu berechnen berichtigt sie).</source>
        <translation>The checksum %1 was wrong before and stays so (Edit › Recompute Checksums corrects it).</translation>
    </message>
    <message>
        <source>Prüfsumme falsch: %1</source>
        <translation>Checksum wrong: %1</translation>
    </message>
    <message>
        <source>Die Variable %1 hat ihren Typ aus der Firmware (%2). Soll sie die Beschreibung der Firmware verlassen und mit dem gewählten Typ gelesen werden?</source>
        <translation>The variable %1 has its type from the firmware (%2). Should it leave the firmware&apos;s description and be read with the type chosen?</translation>
    </message>
    <message>
        <source>%1 liest jetzt den Typ des Formats.</source>
        <translation>%1 now reads the format&apos;s type.</translation>
    </message>
    <message>
        <source>Ansicht der Union „%1“: %2</source>
        <translation>View of the union “%1”: %2</translation>
    </message>
</context>
<context>
    <name>CRowContextMenu</name>
    <message>
        <source>Ansic&amp;ht der Union „%1“</source>
        <translation>&amp;View of the union “%1”</translation>
    </message>
</context>
<context>
    <name>CSettingsFile</name>
    <message>
        <source>Die Einstellungen ließen sich nicht zusammenstellen</source>
        <translation>The settings could not be put together</translation>
    </message>
</context>
<context>
    <name>CSplitterBar</name>
    <message>
        <source>Ziehen, um das Fenster zu teilen</source>
        <translation>Drag to split the window</translation>
    </message>
    <message>
        <source>Teilungsleiste waagerecht</source>
        <translation>Horizontal split bar</translation>
    </message>
    <message>
        <source>Teilungsleiste senkrecht</source>
        <translation>Vertical split bar</translation>
    </message>
</context>
<context>
    <name>CUserDialogs</name>
    <message>
        <source>Sollen die Änderungen an „%1“ gespeichert werden?</source>
        <translation>Save the changes to “%1”?</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Nicht speichern</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Die Namen und Typen der Variablen von „%1“ wurden geändert.
Soll das Format zuerst gespeichert werden?</source>
        <translation>The names and types of the variables of “%1” were changed.
Save the format first?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Das Format dieses Dokuments ersetzt das Default-Format „%1“.
Jedes neue Dokument beginnt dann mit diesem Format.
Soll das Default-Format ersetzt werden?</source>
        <translation>The format of this document replaces the default format “%1”.
Every new document then starts with this format.
Replace the default format?</translation>
    </message>
    <message>
        <source>Ersetzen</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>„%1“ existiert bereits.
Soll die Datei ersetzt werden?</source>
        <translation>“%1” already exists.
Replace the file?</translation>
    </message>
    <message>
        <source>%1 existieren bereits.
Sollen die Dateien ersetzt werden?</source>
        <translation>%1 already exist.
Replace the files?</translation>
    </message>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Die Datei „%1“ wurde seit dem Öffnen von einem anderen Programm geändert.
Soll sie trotzdem überschrieben werden?</source>
        <translation>The file “%1” was changed by another program since it was opened.
Overwrite it anyway?</translation>
    </message>
    <message>
        <source>Überschreiben</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>Die Layout-Datei „%1“ neben dem Format wurde nicht geladen:
%2.

Soll sie beim Speichern ersetzt werden? „Nein“ speichert nur die Format-Datei und lässt sie, wie sie ist.</source>
        <translation>The layout file “%1” beside the format was not loaded:
%2.

Replace it on saving? “No” saves only the format file and leaves it as it is.</translation>
    </message>
    <message>
        <source>Eine Datei wählen...</source>
        <translation>Choose a file...</translation>
    </message>
    <message>
        <source>Vergleichen mit</source>
        <translation>Compare With</translation>
    </message>
    <message>
        <source>B, das Abbild zum Vergleich:</source>
        <translation>B, the image to compare with:</translation>
    </message>
    <message>
        <source>Alles kopieren</source>
        <translation>Copy All</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Seitenansicht</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>%1 Trotzdem speichern?</source>
        <translation>%1 Save anyway?</translation>
    </message>
</context>
<context>
    <name>CValueCell</name>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
</context>
<context>
    <name>CVarZeile</name>
    <message>
        <source>Zeile %1</source>
        <translation>Row %1</translation>
    </message>
    <message>
        <source>Aufzählungswerte</source>
        <translation>Enumeration values</translation>
    </message>
    <message>
        <source>weicht ab; in B: %1</source>
        <translation>differs; in B: %1</translation>
    </message>
</context>
<context>
    <name>CVariableDlg</name>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>&amp;Voller Name:</source>
        <translation>&amp;Full name:</translation>
    </message>
    <message>
        <source>&amp;Gespeicherter Name:</source>
        <translation>&amp;Stored name:</translation>
    </message>
    <message>
        <source>&amp;Art:</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <source>G&amp;röße in Bytes:</source>
        <translation>Si&amp;ze in bytes:</translation>
    </message>
    <message>
        <source>Little Endian</source>
        <translation>Little Endian</translation>
    </message>
    <message>
        <source>Big Endian</source>
        <translation>Big Endian</translation>
    </message>
    <message>
        <source>&amp;Byte-Reihenfolge:</source>
        <translation>&amp;Byte order:</translation>
    </message>
    <message>
        <source>&amp;Mit Vorzeichen:</source>
        <translation>Si&amp;gned:</translation>
    </message>
    <message>
        <source>&amp;Einheit:</source>
        <translation>&amp;Unit:</translation>
    </message>
    <message>
        <source>&amp;Faktor:</source>
        <translation>F&amp;actor:</translation>
    </message>
    <message>
        <source>&amp;Offset:</source>
        <translation>&amp;Offset:</translation>
    </message>
    <message>
        <source>M&amp;inimum:</source>
        <translation>M&amp;inimum:</translation>
    </message>
    <message>
        <source>Ma&amp;ximum:</source>
        <translation>Ma&amp;ximum:</translation>
    </message>
    <message>
        <source>&amp;Nachkommastellen:</source>
        <translation>&amp;Decimal places:</translation>
    </message>
    <message>
        <source>Besc&amp;hreibung:</source>
        <translation>Descri&amp;ption:</translation>
    </message>
    <message>
        <source>A&amp;ufzählungswerte (NAME=WERT je Zeile):</source>
        <translation>&amp;Enumeration values (NAME=VALUE per line):</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1: „%2“ ist keine Zahl</source>
        <translation>%1: “%2” is not a number</translation>
    </message>
    <message>
        <source>Nachkommastellen: „%1“ ist keine ganze Zahl von 0 bis %2</source>
        <translation>Decimal places: “%1” is not a whole number from 0 to %2</translation>
    </message>
    <message>
        <source>Aufzählungswerte: „%1“ hat nicht die Form NAME=WERT</source>
        <translation>Enumeration values: “%1” is not of the form NAME=VALUE</translation>
    </message>
    <message>
        <source>Eine Variable im Layout braucht einen vollen Namen</source>
        <translation>A variable in the layout needs a full name</translation>
    </message>
</context>
<context>
    <name>ChecksumCommands</name>
    <message>
        <source>Die Prüfsumme an %1 läge über „%2“; sie ist nicht festgelegt.</source>
        <translation>The checksum at %1 would lie over “%2”; it is not declared.</translation>
    </message>
    <message>
        <source>Im Abbild passt keine Prüfsumme des Katalogs zu den Bytes.</source>
        <translation>No checksum of the catalogue fits the bytes of the image.</translation>
    </message>
    <message>
        <source>%1 über %2 bis %3, gespeichert an %4 (%5 Byte(s), %6 Endian), Wert %7</source>
        <translation>%1 over %2 to %3, stored at %4 (%5 byte(s), %6 endian), value %7</translation>
    </message>
    <message>
        <source>Die plausibelste von %1 passenden Prüfsummen: %2.

Als Prüfsumme „%3“ im Layout festlegen? Danach hält das Programm sie bei jeder Änderung wahr.</source>
        <translation>The most plausible of %1 fitting checksums: %2.

Declare it in the layout as checksum “%3”? The program then keeps it true on every change.</translation>
    </message>
</context>
<context>
    <name>FormTemplate</name>
    <message>
        <source>HEX-Text</source>
        <translation>HEX text</translation>
    </message>
    <message>
        <source>Seite</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Größe dezimal</source>
        <translation>Size decimal</translation>
    </message>
    <message>
        <source>Größe hexadezimal</source>
        <translation>Size hexadecimal</translation>
    </message>
    <message>
        <source>Startadresse dezimal</source>
        <translation>Start address decimal</translation>
    </message>
    <message>
        <source>Startadresse hexadezimal</source>
        <translation>Start address hexadecimal</translation>
    </message>
</context>
<context>
    <name>FormatCommands</name>
    <message>
        <source>Die Firmware wird gelesen …</source>
        <translation>Reading the firmware …</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Format aus ELF laden</source>
        <translation>Load Format from ELF</translation>
    </message>
    <message>
        <source>Formatdateien (*.%1)</source>
        <translation>Format files (*.%1)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>aus %1</source>
        <translation>from %1</translation>
    </message>
    <message>
        <source>kein Format geladen</source>
        <translation>no format loaded</translation>
    </message>
    <message>
        <source>Format öffnen</source>
        <translation>Open Format</translation>
    </message>
    <message>
        <source>Format speichern</source>
        <translation>Save Format</translation>
    </message>
    <message>
        <source>„%1“ ließ sich nicht schreiben. Das Default-Format steht jetzt in „%2“.</source>
        <translation>“%1” could not be written. The default format is now in “%2”.</translation>
    </message>
    <message>
        <source>ELF-Dateien (*.elf)</source>
        <translation>ELF files (*.elf)</translation>
    </message>
    <message>
        <source>Format aus ELF: %1</source>
        <translation>Format from ELF: %1</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Neu	Strg+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>Ö&amp;ffnen...	Strg+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Letzte Datei</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>&amp;Beenden	Strg+Q</source>
        <translation>E&amp;xit	Ctrl+Q</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Symbolleiste</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>Status&amp;leiste</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>Sp&amp;rache</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Deutsch</source>
        <translation>&amp;Deutsch</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>Wie das &amp;System</source>
        <translation>Same as the &amp;System</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Hilfe&amp;themen</source>
        <translation>&amp;Help Topics</translation>
    </message>
    <message>
        <source>&amp;Info über Quarnelstone...</source>
        <translation>&amp;About Quarnelstone...</translation>
    </message>
    <message>
        <source>&amp;Speichern	Strg+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>Speichern &amp;unter...</source>
        <translation>Sav&amp;e As...</translation>
    </message>
    <message>
        <source>Sa&amp;ve Format As Default</source>
        <translation>Sa&amp;ve Format As Default</translation>
    </message>
    <message>
        <source>Load Defaul&amp;t Format</source>
        <translation>Load Defaul&amp;t Format</translation>
    </message>
    <message>
        <source>Save Format &amp;As..</source>
        <translation>Save Format &amp;As..</translation>
    </message>
    <message>
        <source>&amp;Load Format</source>
        <translation>&amp;Load Format</translation>
    </message>
    <message>
        <source>Format aus &amp;ELF laden...</source>
        <translation>Load &amp;Format from ELF...</translation>
    </message>
    <message>
        <source>&amp;Werte exportieren...</source>
        <translation>Export Val&amp;ues...</translation>
    </message>
    <message>
        <source>Werte im&amp;portieren...</source>
        <translation>&amp;Import Values...</translation>
    </message>
    <message>
        <source>&amp;Drucken...	Strg+P</source>
        <translation>&amp;Print...	Ctrl+P</translation>
    </message>
    <message>
        <source>Seitenans&amp;icht</source>
        <translation>Print P&amp;review</translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Rückgängig	Strg+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Wiederherstellen	Strg+Y</source>
        <translation>&amp;Redo	Ctrl+Y</translation>
    </message>
    <message>
        <source>&amp;Ausschneiden	Strg+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>&amp;Kopieren	Strg+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Einfügen	Strg+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;Gehe zu Adresse...	Strg+G</source>
        <translation>&amp;Go to Address...	Ctrl+G</translation>
    </message>
    <message>
        <source>Wei&amp;tersuchen	F3</source>
        <translation>Find &amp;Next	F3</translation>
    </message>
    <message>
        <source>Rückwärts s&amp;uchen	Umschalt+F3</source>
        <translation>Find Pre&amp;vious	Shift+F3</translation>
    </message>
    <message>
        <source>&amp;Variable...</source>
        <translation>V&amp;ariable...</translation>
    </message>
    <message>
        <source>Prüfsummen &amp;neu berechnen</source>
        <translation>Rec&amp;ompute Checksums</translation>
    </message>
    <message>
        <source>Prüfsumme fest&amp;legen...</source>
        <translation>&amp;Declare Checksum...</translation>
    </message>
    <message>
        <source>Prü&amp;fsumme suchen...</source>
        <translation>Find Check&amp;sum...</translation>
    </message>
    <message>
        <source>&amp;Fenster</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>&amp;Neues Fenster</source>
        <translation>&amp;New Window</translation>
    </message>
    <message>
        <source>Ü&amp;berlappend</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>Neben&amp;einander</source>
        <translation>&amp;Tile</translation>
    </message>
    <message>
        <source>&amp;Symbole anordnen</source>
        <translation>&amp;Arrange Icons</translation>
    </message>
    <message>
        <source>&amp;Teilen</source>
        <translation>&amp;Split</translation>
    </message>
    <message>
        <source>&amp;Vergleichen mit...</source>
        <translation>Co&amp;mpare With...</translation>
    </message>
    <message>
        <source>K&amp;opieren als</source>
        <translation>Cop&amp;y As</translation>
    </message>
    <message>
        <source>&amp;Hex</source>
        <translation>&amp;Hex</translation>
    </message>
    <message>
        <source>&amp;C-Array</source>
        <translation>&amp;C Array</translation>
    </message>
    <message>
        <source>&amp;Intel-HEX-Datensätze</source>
        <translation>&amp;Intel HEX Records</translation>
    </message>
    <message>
        <source>&amp;Werte der Variablen</source>
        <translation>Variable &amp;Values</translation>
    </message>
    <message>
        <source>&amp;Suchen...	Strg+F</source>
        <translation>&amp;Find...	Ctrl+F</translation>
    </message>
    <message>
        <source>Auf neue Fi&amp;rmware übertragen...</source>
        <translation>&amp;Migrate to New Firmware...</translation>
    </message>
</context>
<context>
    <name>MigrationCommand</name>
    <message>
        <source>Auf neue Firmware übertragen</source>
        <translation>Migrate to New Firmware</translation>
    </message>
    <message>
        <source>Werksabbild der neuen Firmware</source>
        <translation>Factory Image of the New Firmware</translation>
    </message>
    <message>
        <source>Die Datei „%1“ kann nicht gelesen werden.
%2.</source>
        <translation>The file “%1” cannot be read.
%2.</translation>
    </message>
    <message>
        <source>„%1“ ist eine ELF-Datei, keine Intel-HEX-Datei; das Werksabbild schreibt „quarnelstone-cli format from-elf --image“.</source>
        <translation>“%1” is an ELF file, not an Intel HEX file; “quarnelstone-cli format from-elf --image” writes the factory image.</translation>
    </message>
    <message>
        <source>„%1“ hält keinen Intel-HEX-Datensatz.</source>
        <translation>“%1” holds no Intel HEX record.</translation>
    </message>
    <message>
        <source>„%1“: %2 Zeile(n) mit falscher Prüfsumme; ihre Bytes sind trotzdem übernommen.</source>
        <translation>“%1”: %2 line(s) with a wrong checksum; their bytes are taken all the same.</translation>
    </message>
    <message>
        <source>„%1“: %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>Neue Firmware wählen</source>
        <translation>Choose New Firmware</translation>
    </message>
    <message>
        <source>Firmware (*.elf *.%1)</source>
        <translation>Firmware (*.elf *.%1)</translation>
    </message>
    <message>
        <source>ELF-Dateien (*.elf)</source>
        <translation>ELF files (*.elf)</translation>
    </message>
    <message>
        <source>Formatdateien (*.%1)</source>
        <translation>Format files (*.%1)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>%1. Das Dokument bleibt, wie es ist.</source>
        <translation>%1. The document stays as it is.</translation>
    </message>
    <message>
        <source>Das Dokument ist das EEPROM-Fenster einer ganzen Firmware: „Speichern“ schriebe das neue Abbild neben das Programm der bisherigen Firmware. Speichern Sie es mit „Speichern unter...“ getrennt, oder übernehmen Sie es in die Datei der neuen Firmware.</source>
        <translation>The document is the EEPROM window of a whole firmware: “Save” would write the new image beside the program of the previous firmware. Save it separately with “Save As...”, or take it into the new firmware&apos;s file.</translation>
    </message>
    <message>
        <source>%1. Das Werksabbild ist nicht übernommen.</source>
        <translation>%1. The factory image is not taken.</translation>
    </message>
    <message>
        <source>Nicht jeder Wert lässt sich übertragen; das Dokument bleibt, wie es ist.</source>
        <translation>Not every value can be carried over; the document stays as it is.</translation>
    </message>
    <message>
        <source>Übertragen auf %1</source>
        <translation>Migrated to %1</translation>
    </message>
</context>
<context>
    <name>RowColumns</name>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>8 Bit</source>
        <translation>8 bit</translation>
    </message>
    <message>
        <source>16 Bit</source>
        <translation>16 bit</translation>
    </message>
    <message>
        <source>32 Bit</source>
        <translation>32 bit</translation>
    </message>
    <message>
        <source>mit Vorzeichen</source>
        <translation>signed</translation>
    </message>
    <message>
        <source>Little Endian</source>
        <translation>Little Endian</translation>
    </message>
    <message>
        <source>Zeichen</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>Byte hex</source>
        <translation>Byte hex</translation>
    </message>
    <message>
        <source>float-Wert</source>
        <translation>float value</translation>
    </message>
    <message>
        <source>double-Wert</source>
        <translation>double value</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>
Quarnelstone
Quarnelstone
Intel-HEX-Dateien (*.hex *.eep *.ihx *.ihex)
.hex
Quarnelstone.Document
Quarnelstone.Document</source>
        <translation>
Quarnelstone
Quarnelstone
Intel HEX files (*.hex *.eep *.ihx *.ihex)
.hex
Quarnelstone.Document
Quarnelstone.Document</translation>
    </message>
    <message>
        <source>Speichert das aktuelle Format als Default-Format.
 Save as Default-Format</source>
        <translation>Saves the current format as the default format.
 Save as Default-Format</translation>
    </message>
    <message>
        <source>Speichert das aktuelle Format.
Format Speichern</source>
        <translation>Saves the current format.
Save Format</translation>
    </message>
    <message>
        <source>Öffnet ein vorhandenes Format.
Format-Datei Öffnen</source>
        <translation>Opens an existing format.
Open Format File</translation>
    </message>
    <message>
        <source>Liest die Variablen aus der ELF-Datei einer Firmware in das Format.
Format aus ELF laden</source>
        <translation>Reads the variables from a firmware&apos;s ELF file into the format.
Load Format from ELF</translation>
    </message>
    <message>
        <source>Schreibt Name, Adresse, Art und Wert jeder Variablen in eine CSV- oder JSON-Datei.
Werte exportieren</source>
        <translation>Writes name, address, kind and value of every variable to a CSV or JSON file.
Export Values</translation>
    </message>
    <message>
        <source>Liest Werte aus einer CSV- oder JSON-Datei in das Abbild, in einem Schritt.
Werte importieren</source>
        <translation>Reads values from a CSV or JSON file into the image, in one step.
Import Values</translation>
    </message>
    <message>
        <source>Zeigt die Zeile einer Adresse und setzt den Fokus hinein.
Gehe zu Adresse</source>
        <translation>Shows the row of an address and puts the focus into it.
Go to Address</translation>
    </message>
    <message>
        <source>Berechnet jede falsche Prüfsumme des Layouts neu, in einem Schritt.
Prüfsummen neu berechnen</source>
        <translation>Recomputes every wrong checksum of the layout, in one step.
Recompute Checksums</translation>
    </message>
    <message>
        <source>Legt eine Prüfsumme im Layout fest: Algorithmus, Stelle und Bereich.
Prüfsumme festlegen</source>
        <translation>Declares a checksum in the layout: algorithm, place and range.
Declare Checksum</translation>
    </message>
    <message>
        <source>Sucht eine unbekannte Prüfsumme im Abbild und bietet an, sie festzulegen.
Prüfsumme suchen</source>
        <translation>Finds an unknown checksum in the image and offers to declare it.
Find Checksum</translation>
    </message>
    <message>
        <source>Beschreibt die Variable mit dem Fokus: Name, Art, Einheit, Skalierung und Grenzen.
Variable</source>
        <translation>Describes the variable with the focus: name, kind, unit, scaling and limits.
Variable</translation>
    </message>
    <message>
        <source>Vergleicht das aktive Abbild Variable für Variable mit einem anderen.
Vergleichen mit</source>
        <translation>Compares the active image variable by variable with another one.
Compare With</translation>
    </message>
    <message>
        <source>Zeigt das Programm ab dem nächsten Start auf Deutsch.
Deutsch</source>
        <translation>Shows the program in German from the next start.
Deutsch</translation>
    </message>
    <message>
        <source>Zeigt das Programm ab dem nächsten Start auf Englisch.
English</source>
        <translation>Shows the program in English from the next start.
English</translation>
    </message>
    <message>
        <source>Zeigt das Programm ab dem nächsten Start in der Sprache des Systems.
Wie das System</source>
        <translation>Shows the program in the system&apos;s language from the next start.
Same as the System</translation>
    </message>
    <message>
        <source>Drücken Sie F1, um die Hilfe anzuzeigen.</source>
        <translation>Press F1 for help.</translation>
    </message>
    <message>
        <source>Wählen Sie das Objekt aus, für das die Hilfe angezeigt werden soll.</source>
        <translation>Choose the object to show help for.</translation>
    </message>
    <message>
        <source>Erstellt ein neues Dokument.
Neu</source>
        <translation>Creates a new document.
New</translation>
    </message>
    <message>
        <source>Öffnet ein vorhandenes Dokument.
Öffnen</source>
        <translation>Opens an existing document.
Open</translation>
    </message>
    <message>
        <source>Schließt das aktive Dokument.
Schließen</source>
        <translation>Closes the active document.
Close</translation>
    </message>
    <message>
        <source>Speichert das aktive Dokument.
Speichern</source>
        <translation>Saves the active document.
Save</translation>
    </message>
    <message>
        <source>Speichert das aktive Dokument unter einem neuem Namen.
Speichern unter</source>
        <translation>Saves the active document under a new name.
Save As</translation>
    </message>
    <message>
        <source>Druckt das aktive Dokument.
Drucken</source>
        <translation>Prints the active document.
Print</translation>
    </message>
    <message>
        <source>Zeigt das aktive Dokument so, wie es gedruckt wird.
Seitenansicht</source>
        <translation>Shows the active document as it will be printed.
Print Preview</translation>
    </message>
    <message>
        <source>Öffnet das Dokument.</source>
        <translation>Opens the document.</translation>
    </message>
    <message>
        <source>Kopiert die Auswahl in die Zwischenablage.
Kopieren</source>
        <translation>Copies the selection to the clipboard.
Copy</translation>
    </message>
    <message>
        <source>Überträgt die Auswahl in die Zwischenablage.
Ausschneiden</source>
        <translation>Moves the selection to the clipboard.
Cut</translation>
    </message>
    <message>
        <source>Fügt den Inhalt der Zwischenablage ein.
Einfügen</source>
        <translation>Inserts the contents of the clipboard.
Paste</translation>
    </message>
    <message>
        <source>Macht den letzten Vorgang rückgängig.
Rückgängig</source>
        <translation>Undoes the last action.
Undo</translation>
    </message>
    <message>
        <source>Stellt den zuletzt rückgängig gemachten Vorgang wieder her.
Wiederherstellen</source>
        <translation>Redoes the action last undone.
Redo</translation>
    </message>
    <message>
        <source>Öffnet ein weiteres Fenster für das aktive Dokument.
Neues Fenster</source>
        <translation>Opens another window for the active document.
New Window</translation>
    </message>
    <message>
        <source>Ordnet die Symbole im unteren Fensterrand an.
Symbole anordnen</source>
        <translation>Arranges the icons along the bottom of the window.
Arrange Icons</translation>
    </message>
    <message>
        <source>Ordnet die Fenster überlappend an.
Überlappende Fenster</source>
        <translation>Arranges the windows so that they overlap.
Cascade Windows</translation>
    </message>
    <message>
        <source>Ordnet die Fenster nebeneinander an.
Fenster nebeneinander</source>
        <translation>Arranges the windows side by side.
Tile Windows</translation>
    </message>
    <message>
        <source>Teilt das aktive Fenster in Bereiche.
Teilen</source>
        <translation>Splits the active window into panes.
Split</translation>
    </message>
    <message>
        <source>Zeigt Programm-, Versions- und Copyrightinformationen an.
Info</source>
        <translation>Shows program, version and copyright information.
About</translation>
    </message>
    <message>
        <source>Beendet die Anwendung und fordert zum Speichern der Dokumente auf.
Beenden</source>
        <translation>Quits the application and asks to save the documents.
Exit</translation>
    </message>
    <message>
        <source>Führt die Hilfethemen auf.
Hilfethemen</source>
        <translation>Lists the help topics.
Help Topics</translation>
    </message>
    <message>
        <source>Zeigt Hilfe zu Schaltflächen, Menüs und Fenstern an.
Hilfe</source>
        <translation>Shows help on buttons, menus and windows.
Help</translation>
    </message>
    <message>
        <source>Zeigt Hilfe zum aktuellen Vorgang oder Befehl an.
Hilfe</source>
        <translation>Shows help on the current task or command.
Help</translation>
    </message>
    <message>
        <source>Wechselt zum nächsten Fensterbereich.
Nächster Bereich</source>
        <translation>Switches to the next window pane.
Next Pane</translation>
    </message>
    <message>
        <source>Wechselt zum vorherigen Fensterbereich.
Vorheriger Bereich</source>
        <translation>Switches to the previous window pane.
Previous Pane</translation>
    </message>
    <message>
        <source>Blendet die Symbolleiste ein oder aus.
Symbolleiste</source>
        <translation>Shows or hides the toolbar.
Toolbar</translation>
    </message>
    <message>
        <source>Blendet die Statusleiste ein oder aus.
Statusleiste ein- oder ausblenden</source>
        <translation>Shows or hides the status bar.
Toggle Status Bar</translation>
    </message>
    <message>
        <source>Sucht eine Variable nach ihrem Namen, Bytes nach ihren Hex-Ziffern oder einen Text.
Suchen</source>
        <translation>Finds a variable by its name, bytes by their hex digits, or a text.
Find</translation>
    </message>
    <message>
        <source>Sucht das nächste Vorkommen des zuletzt Gesuchten.
Weitersuchen</source>
        <translation>Finds the next occurrence of what was searched for last.
Find Next</translation>
    </message>
    <message>
        <source>Sucht das vorige Vorkommen des zuletzt Gesuchten.
Rückwärts suchen</source>
        <translation>Finds the previous occurrence of what was searched for last.
Find Previous</translation>
    </message>
    <message>
        <source>Kopiert die ausgewählten Bytes als Hex-Text.
Als Hex kopieren</source>
        <translation>Copies the selected bytes as hex text.
Copy as Hex</translation>
    </message>
    <message>
        <source>Kopiert die ausgewählten Bytes als C-Array.
Als C-Array kopieren</source>
        <translation>Copies the selected bytes as a C array.
Copy as C Array</translation>
    </message>
    <message>
        <source>Kopiert die ausgewählten Bytes als Intel-HEX-Datensätze.
Als Intel-HEX kopieren</source>
        <translation>Copies the selected bytes as Intel HEX records.
Copy as Intel HEX</translation>
    </message>
    <message>
        <source>Kopiert die Werte der Variablen in der Auswahl, durch Tabulatoren getrennt.
Werte kopieren</source>
        <translation>Copies the values of the variables in the selection, separated by tabs.
Copy Values</translation>
    </message>
    <message>
        <source>Überträgt die Werte des Abbilds nach ihren Namen auf das Layout einer neuen Firmware.
Auf neue Firmware übertragen</source>
        <translation>Carries the image&apos;s values by their names over to the layout of a new firmware.
Migrate to New Firmware</translation>
    </message>
</context>
<context>
    <name>ValueCommands</name>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>JSON-Dateien (*.json)</source>
        <translation>JSON files (*.json)</translation>
    </message>
    <message>
        <source>Werte exportieren</source>
        <translation>Export Values</translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht schreiben: %2</source>
        <translation>“%1” cannot be written: %2</translation>
    </message>
    <message>
        <source>Werte importieren</source>
        <translation>Import Values</translation>
    </message>
    <message>
        <source>Werte (*.csv *.json)</source>
        <translation>Values (*.csv *.json)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht lesen: %2</source>
        <translation>“%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>„%1“: %2; nichts übernommen</source>
        <translation>“%1”: %2; nothing taken</translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation>%1: %2 → %3</translation>
    </message>
    <message>
        <source>Kein Wert geändert.
</source>
        <translation>No value changed.
</translation>
    </message>
    <message>
        <source>Geändert (%1):
</source>
        <translation>Changed (%1):
</translation>
    </message>
    <message>
        <source>
Abgelehnt (%1):
</source>
        <translation>
Refused (%1):
</translation>
    </message>
    <message>
        <source>Werte importieren: %1</source>
        <translation>Import Values: %1</translation>
    </message>
</context>
<context>
    <name>WhatsThis</name>
    <message>
        <source>&lt;b&gt;Formular&lt;/b&gt;&lt;br&gt;Oben der HEX-Text, darunter Größe, Startadresse und Zeilenlänge, dann 32 Variablenzeilen, eine je Adresse.</source>
        <translation>&lt;b&gt;Form&lt;/b&gt;&lt;br&gt;At the top the HEX text, below it size, start address and line length, then 32 variable rows, one per address.</translation>
    </message>
    <message>
        <source>&lt;b&gt;HEX-Text&lt;/b&gt;&lt;br&gt;Das Abbild als Intel-HEX, wie es gespeichert wird. Er folgt jeder Änderung sofort und kann hier nicht bearbeitet werden.</source>
        <translation>&lt;b&gt;HEX text&lt;/b&gt;&lt;br&gt;The image as Intel HEX, as it is saved. It follows every change at once and cannot be edited here.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Seiten-Bildlaufleiste&lt;/b&gt;&lt;br&gt;Blättert die Variablenzeilen um 32 Adressen weiter oder zurück.</source>
        <translation>&lt;b&gt;Page scroll bar&lt;/b&gt;&lt;br&gt;Pages the variable rows 32 addresses forward or back.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Size Dec&lt;/b&gt;&lt;br&gt;Anzahl der Bytes ab der Startadresse, die gespeichert werden (dezimal, bis 4096); über 0x0FFF hinaus entfällt der Rest.</source>
        <translation>&lt;b&gt;Size Dec&lt;/b&gt;&lt;br&gt;Number of bytes from the start address that are saved (decimal, up to 4096); beyond 0x0FFF the rest is left out.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Size Hex&lt;/b&gt;&lt;br&gt;Anzahl der Bytes ab der Startadresse, die gespeichert werden (hexadezimal, bis 1000); über 0x0FFF hinaus entfällt der Rest.</source>
        <translation>&lt;b&gt;Size Hex&lt;/b&gt;&lt;br&gt;Number of bytes from the start address that are saved (hexadecimal, up to 1000); beyond 0x0FFF the rest is left out.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Bytes/Col&lt;/b&gt;&lt;br&gt;Anzahl der Datenbytes je HEX-Zeile.</source>
        <translation>&lt;b&gt;Bytes/Col&lt;/b&gt;&lt;br&gt;Number of data bytes per HEX line.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Start Add&lt;/b&gt;&lt;br&gt;Erste Adresse des Abbilds, die gespeichert wird (dezimal); die Bytes davor stehen nicht in der Datei. Ab 4096 wird nichts gespeichert; Adresserweiterungs-Sätze werden nicht geschrieben.</source>
        <translation>&lt;b&gt;Start Add&lt;/b&gt;&lt;br&gt;First address of the image that is saved (decimal); the bytes before it are not in the file. From 4096 on nothing is saved; extended address records are not written.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Start Add&lt;/b&gt;&lt;br&gt;Erste Adresse des Abbilds, die gespeichert wird (hexadezimal); die Bytes davor stehen nicht in der Datei. Ab 0x1000 wird nichts gespeichert; Adresserweiterungs-Sätze werden nicht geschrieben.</source>
        <translation>&lt;b&gt;Start Add&lt;/b&gt;&lt;br&gt;First address of the image that is saved (hexadecimal); the bytes before it are not in the file. From 0x1000 on nothing is saved; extended address records are not written.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Format aus ELF laden&lt;/b&gt;&lt;br&gt;Liest Namen, Adressen und Typen der Variablen im Abschnitt .eeprom aus der ELF-Datei einer mit -g übersetzten Firmware und trägt sie in das Format ein. Adressen außerhalb des Abschnitts bleiben, wie sie sind. Was sich nicht beschreiben lässt, zeigt der Bericht danach.</source>
        <translation>&lt;b&gt;Load Format from ELF&lt;/b&gt;&lt;br&gt;Reads names, addresses and types of the variables in the .eeprom section from the ELF file of a firmware built with -g and enters them into the format. Addresses outside the section stay as they are. What cannot be described is shown in the report afterwards.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Werte exportieren&lt;/b&gt;&lt;br&gt;Schreibt jede benannte Variable mit Name, Adresse, Art und Wert in eine CSV-Datei (oder, mit der Endung .json, in eine JSON-Datei), so wie quarnelstone-cli vars --csv und --json sie schreiben.</source>
        <translation>&lt;b&gt;Export Values&lt;/b&gt;&lt;br&gt;Writes every named variable with name, address, kind and value to a CSV file (or, with the extension .json, to a JSON file), as quarnelstone-cli vars --csv and --json write them.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Werte importieren&lt;/b&gt;&lt;br&gt;Liest die Werte einer solchen Datei (nur die Spalten name und value zählen) und setzt jeden, der passt, wie die Zellen ihn nehmen. Alles zusammen ist ein Schritt, den Rückgängig zurücknimmt; der Bericht nennt, was sich geändert hat und was abgelehnt wurde.</source>
        <translation>&lt;b&gt;Import Values&lt;/b&gt;&lt;br&gt;Reads the values of such a file (only the columns name and value count) and sets each one that fits, as the cells take it. All of it is one step, which Undo takes back; the report names what changed and what was refused.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Gehe zu Adresse&lt;/b&gt;&lt;br&gt;Blättert zur Seite einer Adresse und setzt den Fokus in ihre Zeile. Die Adresse wird hexadezimal (wie in der Spalte Add, 0x davor ist erlaubt) oder dezimal eingegeben und muss im Abbild liegen (0000 bis 0FFF).</source>
        <translation>&lt;b&gt;Go to Address&lt;/b&gt;&lt;br&gt;Pages to the page of an address and puts the focus into its row. The address is entered in hexadecimal (as in the column Add, a leading 0x is allowed) or decimal and must lie in the image (0000 to 0FFF).</translation>
    </message>
    <message>
        <source>&lt;b&gt;Prüfsummen neu berechnen&lt;/b&gt;&lt;br&gt;Schreibt jede Prüfsumme des Layouts, die nicht zu den Bytes passt, die sie abdeckt, neu: ein Schritt, den Rückgängig zurücknimmt. Beim Öffnen wird eine falsche Prüfsumme nur gemeldet, nie von selbst berichtigt.</source>
        <translation>&lt;b&gt;Recompute Checksums&lt;/b&gt;&lt;br&gt;Writes anew every checksum of the layout that does not fit the bytes it covers: one step, which Undo takes back. On opening, a wrong checksum is only reported, never corrected by itself.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Prüfsumme festlegen&lt;/b&gt;&lt;br&gt;Legt für die Variable mit dem Fokus eine Prüfsumme im Layout fest: Algorithmus aus dem Katalog, Stelle und die Bytes, die sie abdeckt. Ein Schritt, den Rückgängig zurücknimmt.</source>
        <translation>&lt;b&gt;Declare Checksum&lt;/b&gt;&lt;br&gt;Declares a checksum in the layout for the variable with the focus: algorithm from the catalogue, place and the bytes it covers. One step, which Undo takes back.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Prüfsumme suchen&lt;/b&gt;&lt;br&gt;Probiert jeden Algorithmus des Katalogs über jeden Bereich und jede Stelle des Abbilds und nennt die plausibelste Prüfsumme, die passt. Auf Wunsch wird sie im Layout festgelegt: ein Schritt, den Rückgängig zurücknimmt.</source>
        <translation>&lt;b&gt;Find Checksum&lt;/b&gt;&lt;br&gt;Tries every algorithm of the catalogue over every range and every place of the image and names the most plausible checksum that fits. On request it is declared in the layout: one step, which Undo takes back.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Variable&lt;/b&gt;&lt;br&gt;Zeigt und ändert die Beschreibung der Variablen mit dem Fokus: vollen und gespeicherten Namen, Art, Größe, Byte-Reihenfolge, Vorzeichen, Einheit, Faktor, Offset, Grenzen, Nachkommastellen, Beschreibung und Aufzählungswerte. Eine Änderung ist eine Änderung des Formats und lässt sich rückgängig machen.</source>
        <translation>&lt;b&gt;Variable&lt;/b&gt;&lt;br&gt;Shows and changes the description of the variable with the focus: full and stored name, kind, size, byte order, sign, unit, factor, offset, limits, decimal places, description and enumeration values. A change is a change of the format and can be undone.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Vergleichen mit&lt;/b&gt;&lt;br&gt;Vergleicht das aktive Abbild (A) mit einem offenen Dokument oder einer Datei (B), gelesen mit den Variablen von A. Die Liste zeigt beide Werte, die Zeilen von A markieren, was abweicht, und „Nach A übernehmen“ holt Werte aus B.</source>
        <translation>&lt;b&gt;Compare With&lt;/b&gt;&lt;br&gt;Compares the active image (A) with an open document or a file (B), read with the variables of A. The list shows both values, the rows of A mark what differs, and “Take into A” fetches values from B.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Name&lt;/b&gt;&lt;br&gt;Name der Variablen an dieser Adresse, höchstens 11 Zeichen. Er gehört zum Format, nicht zur HEX-Datei.</source>
        <translation>&lt;b&gt;Name&lt;/b&gt;&lt;br&gt;Name of the variable at this address, at most 11 characters. It belongs to the format, not to the HEX file.</translation>
    </message>
    <message>
        <source>&lt;b&gt;+&lt;/b&gt;&lt;br&gt;Erhöht den Wert der Variablen um eins, in ihrem Typ. Ein Schritt über den Wertebereich hinaus wird mit einem Signalton abgewiesen; jeder Klick ist ein eigener Schritt zum Rückgängigmachen.</source>
        <translation>&lt;b&gt;+&lt;/b&gt;&lt;br&gt;Raises the value of the variable by one, in its type. A step beyond its range is refused with a beep; every click is a step of its own to undo.</translation>
    </message>
    <message>
        <source>&lt;b&gt;-&lt;/b&gt;&lt;br&gt;Verringert den Wert der Variablen um eins, in ihrem Typ. Ein Schritt unter den Wertebereich wird mit einem Signalton abgewiesen; jeder Klick ist ein eigener Schritt zum Rückgängigmachen.</source>
        <translation>&lt;b&gt;-&lt;/b&gt;&lt;br&gt;Lowers the value of the variable by one, in its type. A step below its range is refused with a beep; every click is a step of its own to undo.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Add&lt;/b&gt;&lt;br&gt;Adresse der Zeile im EEPROM (hexadezimal).</source>
        <translation>&lt;b&gt;Add&lt;/b&gt;&lt;br&gt;Address of the row in the EEPROM (hexadecimal).</translation>
    </message>
    <message>
        <source>&lt;b&gt;8&lt;/b&gt;&lt;br&gt;Die Variable ist 1 Byte groß.</source>
        <translation>&lt;b&gt;8&lt;/b&gt;&lt;br&gt;The variable is 1 byte wide.</translation>
    </message>
    <message>
        <source>&lt;b&gt;16&lt;/b&gt;&lt;br&gt;Die Variable ist 2 Bytes groß.</source>
        <translation>&lt;b&gt;16&lt;/b&gt;&lt;br&gt;The variable is 2 bytes wide.</translation>
    </message>
    <message>
        <source>&lt;b&gt;32&lt;/b&gt;&lt;br&gt;Die Variable ist 4 Bytes groß.</source>
        <translation>&lt;b&gt;32&lt;/b&gt;&lt;br&gt;The variable is 4 bytes wide.</translation>
    </message>
    <message>
        <source>&lt;b&gt;fl&lt;/b&gt;&lt;br&gt;Gleitkommazahl (nur anzeigen).</source>
        <translation>&lt;b&gt;fl&lt;/b&gt;&lt;br&gt;Floating-point number (shown only).</translation>
    </message>
    <message>
        <source>&lt;b&gt;db&lt;/b&gt;&lt;br&gt;Gleitkommazahl doppelter Genauigkeit (nur anzeigen).</source>
        <translation>&lt;b&gt;db&lt;/b&gt;&lt;br&gt;Double-precision floating-point number (shown only).</translation>
    </message>
    <message>
        <source>&lt;b&gt;s&lt;/b&gt;&lt;br&gt;Die Variable ist vorzeichenbehaftet.</source>
        <translation>&lt;b&gt;s&lt;/b&gt;&lt;br&gt;The variable is signed.</translation>
    </message>
    <message>
        <source>&lt;b&gt;E&lt;/b&gt;&lt;br&gt;Byte-Reihenfolge: gesetzt heißt niedrigstes Byte zuerst (Little Endian).</source>
        <translation>&lt;b&gt;E&lt;/b&gt;&lt;br&gt;Byte order: set means lowest byte first (little endian).</translation>
    </message>
    <message>
        <source>&lt;b&gt;c&lt;/b&gt;&lt;br&gt;Das Byte an dieser Adresse als Zeichen; ein eingegebenes Zeichen wird gespeichert.</source>
        <translation>&lt;b&gt;c&lt;/b&gt;&lt;br&gt;The byte at this address as a character; a character typed is stored.</translation>
    </message>
    <message>
        <source>&lt;b&gt;c&lt;/b&gt;&lt;br&gt;Das Byte an dieser Adresse hexadezimal; eingeben ändert das Byte.</source>
        <translation>&lt;b&gt;c&lt;/b&gt;&lt;br&gt;The byte at this address in hexadecimal; typing changes the byte.</translation>
    </message>
    <message>
        <source>&lt;b&gt;dez&lt;/b&gt;&lt;br&gt;Wert der Variablen dezimal; eingeben schreibt ihn in der Byte-Reihenfolge der Variablen.</source>
        <translation>&lt;b&gt;dez&lt;/b&gt;&lt;br&gt;Value of the variable in decimal; typing writes it in the byte order of the variable.</translation>
    </message>
    <message>
        <source>&lt;b&gt;hex&lt;/b&gt;&lt;br&gt;Wert der Variablen hexadezimal; eingeben schreibt ihn.</source>
        <translation>&lt;b&gt;hex&lt;/b&gt;&lt;br&gt;Value of the variable in hexadecimal; typing writes it.</translation>
    </message>
    <message>
        <source>&lt;b&gt;BYTE&lt;/b&gt;&lt;br&gt;Das Byte an dieser Adresse ohne Vorzeichen.</source>
        <translation>&lt;b&gt;BYTE&lt;/b&gt;&lt;br&gt;The byte at this address, unsigned.</translation>
    </message>
    <message>
        <source>&lt;b&gt;WORD&lt;/b&gt;&lt;br&gt;Zwei Bytes ab dieser Adresse ohne Vorzeichen.</source>
        <translation>&lt;b&gt;WORD&lt;/b&gt;&lt;br&gt;Two bytes from this address, unsigned.</translation>
    </message>
    <message>
        <source>&lt;b&gt;DWORD&lt;/b&gt;&lt;br&gt;Vier Bytes ab dieser Adresse ohne Vorzeichen.</source>
        <translation>&lt;b&gt;DWORD&lt;/b&gt;&lt;br&gt;Four bytes from this address, unsigned.</translation>
    </message>
    <message>
        <source>&lt;b&gt;char&lt;/b&gt;&lt;br&gt;Das Byte an dieser Adresse mit Vorzeichen.</source>
        <translation>&lt;b&gt;char&lt;/b&gt;&lt;br&gt;The byte at this address, signed.</translation>
    </message>
    <message>
        <source>&lt;b&gt;short&lt;/b&gt;&lt;br&gt;Zwei Bytes ab dieser Adresse mit Vorzeichen.</source>
        <translation>&lt;b&gt;short&lt;/b&gt;&lt;br&gt;Two bytes from this address, signed.</translation>
    </message>
    <message>
        <source>&lt;b&gt;long&lt;/b&gt;&lt;br&gt;Vier Bytes ab dieser Adresse mit Vorzeichen.</source>
        <translation>&lt;b&gt;long&lt;/b&gt;&lt;br&gt;Four bytes from this address, signed.</translation>
    </message>
    <message>
        <source>&lt;b&gt;float&lt;/b&gt;&lt;br&gt;Bleibt leer.</source>
        <translation>&lt;b&gt;float&lt;/b&gt;&lt;br&gt;Stays empty.</translation>
    </message>
    <message>
        <source>&lt;b&gt;double&lt;/b&gt;&lt;br&gt;Bleibt leer.</source>
        <translation>&lt;b&gt;double&lt;/b&gt;&lt;br&gt;Stays empty.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Suchen&lt;/b&gt;&lt;br&gt;Sucht ab der Zeile mit dem Fokus, wahlweise nach dem Namen einer Variablen (oder einem Teil davon; Groß- und Kleinschreibung zählen nicht), nach Bytes in Hex-Ziffern (&lt;tt&gt;DE AD&lt;/tt&gt; oder &lt;tt&gt;dead&lt;/tt&gt;) oder nach einem Text, der wie in der Zeichenspalte in Windows-1252 steht. Gefundene Bytes werden ausgewählt. Am Ende des Abbilds geht die Suche am Anfang weiter; die Statusleiste sagt es.</source>
        <translation>&lt;b&gt;Find&lt;/b&gt;&lt;br&gt;Searches from the row with the focus, by choice for the name of a variable (or a part of it; upper and lower case do not count), for bytes in hex digits (&lt;tt&gt;DE AD&lt;/tt&gt; or &lt;tt&gt;dead&lt;/tt&gt;) or for a text as it stands in the character column, in Windows-1252. Bytes found are selected. At the end of the image the search goes on at the start; the status bar says so.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Weitersuchen&lt;/b&gt;&lt;br&gt;Sucht das nächste Vorkommen des zuletzt Gesuchten: Name, Bytes oder Text (F3).</source>
        <translation>&lt;b&gt;Find Next&lt;/b&gt;&lt;br&gt;Finds the next occurrence of what was searched for last: name, bytes or text (F3).</translation>
    </message>
    <message>
        <source>&lt;b&gt;Rückwärts suchen&lt;/b&gt;&lt;br&gt;Sucht das vorige Vorkommen des zuletzt Gesuchten (Umschalt+F3).</source>
        <translation>&lt;b&gt;Find Previous&lt;/b&gt;&lt;br&gt;Finds the previous occurrence of what was searched for last (Shift+F3).</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kopieren als Hex&lt;/b&gt;&lt;br&gt;Die ausgewählten Bytes (ohne Auswahl die der Variablen mit dem Fokus) als Hex-Text, zwei Ziffern je Byte: &lt;tt&gt;00 00 1A 42&lt;/tt&gt;.</source>
        <translation>&lt;b&gt;Copy as Hex&lt;/b&gt;&lt;br&gt;The selected bytes (without a selection those of the variable with the focus) as hex text, two digits per byte: &lt;tt&gt;00 00 1A 42&lt;/tt&gt;.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kopieren als C-Array&lt;/b&gt;&lt;br&gt;Die ausgewählten Bytes als C-Array, nach der ersten Adresse benannt: &lt;tt&gt;const unsigned char eeprom_0019[4] = {...};&lt;/tt&gt;.</source>
        <translation>&lt;b&gt;Copy as C Array&lt;/b&gt;&lt;br&gt;The selected bytes as a C array, named after the first address: &lt;tt&gt;const unsigned char eeprom_0019[4] = {...};&lt;/tt&gt;.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kopieren als Intel-HEX-Datensätze&lt;/b&gt;&lt;br&gt;Die ausgewählten Bytes als Datensätze, wie das Programm sie speichert (mit der Zeilenlänge des Dokuments), und dem Endedatensatz.</source>
        <translation>&lt;b&gt;Copy as Intel HEX Records&lt;/b&gt;&lt;br&gt;The selected bytes as records, as the program saves them (with the document&apos;s line length), and the end record.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Kopieren als Werte der Variablen&lt;/b&gt;&lt;br&gt;Jede benannte Variable, die ein Byte in der Auswahl hat, mit Name, Adresse, Art, Wert und Rohwert, durch Tabulatoren getrennt, wie quarnelstone-cli vars sie auflistet.</source>
        <translation>&lt;b&gt;Copy as Variable Values&lt;/b&gt;&lt;br&gt;Every named variable that has a byte in the selection, with name, address, kind, value and raw value, separated by tabs, as quarnelstone-cli vars lists them.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Auf neue Firmware übertragen&lt;/b&gt;&lt;br&gt;Nimmt jeden Wert des Abbilds nach seinem vollen Namen (oder einem Namen unter „formerly“) in das Layout einer neuen Firmware mit, aus ihrer ELF-Datei oder einem Format mit Layout. Der Bericht nennt vorher das Schicksal jeder Variablen, die abgelehnten zuerst; übertragen ist es ein Schritt, den Rückgängig samt Format und Layout zurücknimmt.</source>
        <translation>&lt;b&gt;Migrate to New Firmware&lt;/b&gt;&lt;br&gt;Carries every value of the image by its full name (or a name under “formerly”) into the layout of a new firmware, from its ELF file or a format with a layout. Beforehand the report names the fate of every variable, the refused ones first; once migrated, it is one step, which Undo takes back together with format and layout.</translation>
    </message>
</context>
</TS>
