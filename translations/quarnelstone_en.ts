<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>Dateiversion %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Quarnelstone-Entwickler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info über Quarnelstone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quarnelstone, Version 1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lizenz: GNU General Public License, Version 3 oder später (GPL-3.0-or-later)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CChecksumDeclareDlg</name>
    <message>
        <source>Prüfsumme festlegen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Algorithmus:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;dresse (hex):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bereich &amp;von (hex):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bereich &amp;bis (hex):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Größe (Bytes):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Little Endian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Big Endian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte&amp;reihenfolge:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Prüfsumme braucht einen Namen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adresse und Bereich sind hexadezimale Adressen von 0000 bis 0FFF.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCommandLineInfo</name>
    <message>
        <source>DATEI ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>öffnet jede Datei als Dokument. Läuft das Programm für diesen Benutzer
auf derselben Anzeige schon, öffnet es die Dateien dort.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-dde [DATEI ...]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>übergibt die Dateien dem laufenden Programm, wie es die
Arbeitsumgebung tut; ohne Datei wartet das Programm verborgen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>richtet die Einbindung in die Arbeitsumgebung für den Benutzer ein.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-Unregister</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>entfernt diese Einbindung und die Einstellungen des Programms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-p DATEI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>druckt die Datei auf dem Standarddrucker und endet. Ohne Drucker steht
der Grund auf der Standardfehlerausgabe, der Exit-Code ist 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-pt DATEI DRUCKER TREIBER ANSCHLUSS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wie -p, auf dem genannten Drucker; TREIBER und ANSCHLUSS werden
nicht gebraucht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-Embedding, -Automation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>läuft ohne Fenster und Dokument, bis es von außen beendet wird.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-h, --help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zeigt diese Hilfe und endet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zeigt die Version und endet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufruf: quarnelstone [DATEI ...]
        quarnelstone -dde [DATEI ...]
        quarnelstone -Register | -Unregister

Bearbeitet EEPROM-Abbilder von Mikrocontrollern in Intel-HEX-Dateien (*.hex).

Schalter beginnen mit einem oder zwei Strichen; nach -- ist jedes Argument ein
Dateiname. Unbekannte Schalter werden übergangen.

</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Mehr in der Handbuchseite: man quarnelstone
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CComparePanel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wert A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wert B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte ohne Namen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Bytes ohne Namen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nur &amp;Unterschiede</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Nach A übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übernimmt die Werte der gewählten Zeilen aus B in A.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;lle übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Übernimmt alle abweichenden Werte aus B in A.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergleich s&amp;chließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergleich mit %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Unterschied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Unterschiede</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Wert aus %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Werte aus %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2: in A %3, in B %4, weicht ab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2: in A %3, in B %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDocManager</name>
    <message>
        <source>Alle Dateien (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> [Format*]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B ist das offene Dokument, wie es beim Vergleichen war, gelesen mit den Variablen von A.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergleichen mit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei „%1“ kann nicht gelesen werden.
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Das Abbild ist das EEPROM-Fenster ab %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B ist mit den Variablen von A gelesen; ein eigenes Format neben %1 bleibt unbeachtet.%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei „%1“ kann nicht geöffnet werden.
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fehlerhafte Zeilen, gelesen, so weit es ging:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Prüfsumme ist falsch (Bearbeiten › Prüfsummen neu berechnen berichtigt sie):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Prüfsummen sind falsch (Bearbeiten › Prüfsummen neu berechnen berichtigt sie):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 Prüfsumme(n) falsch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 Zeile(n) mit falscher Prüfsumme, %3 unvollständige Zeile(n).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Format-Datei „%1“ wurde nicht geladen: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht gespeichert werden.
%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> – EEPROM-Fenster ab 0x%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEditCommands</name>
    <message>
        <source>Nicht eingefügt: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nicht eingefügt: %1 Bytes ab %2 reichen über das Ende des Abbilds bei %3 hinaus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Bytes eingefügt</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEepromWindowDlg</name>
    <message>
        <source>Ab der niedrigsten Datenadresse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 bis %3 (%4 Datenbytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EEPROM-Fenster wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ist eine ganze Firmware: sie hat Daten außerhalb von 0x0000 bis 0x0FFF. Welche %2 Bytes sollen bearbeitet werden? Beim Speichern bleibt alles außerhalb des Fensters, wie es ist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ab dieser Adresse:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>z. B. 0x810000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Abbild wie bisher: 16-Bit-Adressen, erweiterte Adressen übergangen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Adresse wie 0x810000; die %1 Bytes ab ihr dürfen keine 64-KiB-Grenze überschreiten (die letzten vier Ziffern höchstens F000).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CHelpWindow</name>
    <message>
        <source>Quarnelstone-Hilfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zurück</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Inhalt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Hilfeseite „%1“ ist nicht vorhanden.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CLockIndicators</name>
    <message>
        <source>%1 aus</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>Letzte Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menüleiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbolleiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format-Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Statusleiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fenstergröße ändern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Prüfsumme(n) neu berechnet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Sprache wechselt beim nächsten Start von Quarnelstone.
The language changes the next time Quarnelstone starts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine Variable an dieser Stelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Format wurde aus der Firmware %1 gemacht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es ist keine Format-Datei geladen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format-Datei: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Das Format wurde seitdem geändert und nicht gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 fehlerhafte Zeile(n)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Prüfsumme(n) falsch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ konnte nicht auf dem Drucker „%2“ gedruckt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ konnte nicht in die Datei „%2“ gedruckt werden.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNavigationCommands</name>
    <message>
        <source>Keine Variable mit „%1“ im Namen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CNavigationDialogs</name>
    <message>
        <source>Hinweis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gehe zu Adresse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>z. B. 0x100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;hexadezimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;dezimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gehe zu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Adresse:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name oder Teil davon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Weitersuchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rückwärts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPositionPane</name>
    <message>
        <source>Position</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPrintSheet</name>
    <message>
        <source>dd.MM.yyyy HH:mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(noch nicht gespeichert)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stand der Datei:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EEPROM-Fenster:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ab %1 (hex %2) der Firmware-Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startadresse:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (hex %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Größe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Bytes (hex %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes je Zeile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Keine benannten Variablen.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;table border=&quot;1&quot; cellspacing=&quot;0&quot; cellpadding=&quot;2&quot; width=&quot;100%&quot;&gt;&lt;thead&gt;&lt;tr&gt;&lt;th&gt;Adresse&lt;/th&gt;&lt;th&gt;Name&lt;/th&gt;&lt;th&gt;Typ&lt;/th&gt;&lt;th&gt;Vorzeichen&lt;/th&gt;&lt;th&gt;Byte-Reihenfolge&lt;/th&gt;&lt;th&gt;Wert dez&lt;/th&gt;&lt;th&gt;Wert hex&lt;/th&gt;&lt;/tr&gt;&lt;/thead&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h2&gt;%1&lt;/h2&gt;%2&lt;h3&gt;HEX-Text&lt;/h3&gt;&lt;pre style=&quot;white-space: pre-wrap&quot;&gt;%3&lt;/pre&gt;&lt;h3&gt;Variablen&lt;/h3&gt;%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gedruckt am %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQuarnelstoneApp</name>
    <message>
        <source>Es ist kein Drucker eingerichtet. „%1“ wurde nicht gedruckt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Den Drucker „%1“ gibt es nicht. „%2“ wurde nicht gedruckt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Einstellungen und die Desktop-Einbindung von Quarnelstone wurden entfernt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Einstellungen und die Desktop-Einbindung von Quarnelstone konnten nicht vollständig entfernt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Einstellungen aus „%1“ wurden nicht gelesen: %2. Quarnelstone startet mit den üblichen Einstellungen und lässt die Datei, wie sie ist.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQuarnelstoneView</name>
    <message>
        <source>(ohne Namen)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Prüfsumme %1 war schon vorher falsch und bleibt es (Bearbeiten › Prüfsummen neu berechnen berichtigt sie).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfsumme falsch: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Variable %1 hat ihren Typ aus der Firmware (%2). Soll sie die Beschreibung der Firmware verlassen und mit dem gewählten Typ gelesen werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 liest jetzt den Typ des Formats.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ansicht der Union „%1“: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRowContextMenu</name>
    <message>
        <source>Ansic&amp;ht der Union „%1“</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSettingsFile</name>
    <message>
        <source>Die Einstellungen ließen sich nicht zusammenstellen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSplitterBar</name>
    <message>
        <source>Ziehen, um das Fenster zu teilen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teilungsleiste waagerecht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teilungsleiste senkrecht</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUserDialogs</name>
    <message>
        <source>Sollen die Änderungen an „%1“ gespeichert werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nicht speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Namen und Typen der Variablen von „%1“ wurden geändert.
Soll das Format zuerst gespeichert werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ja</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Format dieses Dokuments ersetzt das Default-Format „%1“.
Jedes neue Dokument beginnt dann mit diesem Format.
Soll das Default-Format ersetzt werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ersetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ existiert bereits.
Soll die Datei ersetzt werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 existieren bereits.
Sollen die Dateien ersetzt werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> und </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei „%1“ wurde seit dem Öffnen von einem anderen Programm geändert.
Soll sie trotzdem überschrieben werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Überschreiben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Layout-Datei „%1“ neben dem Format wurde nicht geladen:
%2.

Soll sie beim Speichern ersetzt werden? „Nein“ speichert nur die Format-Datei und lässt sie, wie sie ist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Datei wählen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergleichen mit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B, das Abbild zum Vergleich:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alles kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seitenansicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Trotzdem speichern?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CValueCell</name>
    <message>
        <source>&amp;Kopieren</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVarZeile</name>
    <message>
        <source>Zeile %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufzählungswerte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>weicht ab; in B: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CVariableDlg</name>
    <message>
        <source>Variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Voller Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gespeicherter Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Art:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G&amp;röße in Bytes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Little Endian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Big Endian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Byte-Reihenfolge:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mit Vorzeichen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Einheit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Faktor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Offset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M&amp;inimum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ma&amp;ximum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Nachkommastellen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Besc&amp;hreibung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;ufzählungswerte (NAME=WERT je Zeile):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: „%2“ ist keine Zahl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nachkommastellen: „%1“ ist keine ganze Zahl von 0 bis %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aufzählungswerte: „%1“ hat nicht die Form NAME=WERT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eine Variable im Layout braucht einen vollen Namen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChecksumCommands</name>
    <message>
        <source>Die Prüfsumme an %1 läge über „%2“; sie ist nicht festgelegt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Im Abbild passt keine Prüfsumme des Katalogs zu den Bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 über %2 bis %3, gespeichert an %4 (%5 Byte(s), %6 Endian), Wert %7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die plausibelste von %1 passenden Prüfsummen: %2.

Als Prüfsumme „%3“ im Layout festlegen? Danach hält das Programm sie bei jeder Änderung wahr.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormTemplate</name>
    <message>
        <source>HEX-Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Größe dezimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Größe hexadezimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startadresse dezimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Startadresse hexadezimal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormatCommands</name>
    <message>
        <source>Die Firmware wird gelesen …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format aus ELF laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formatdateien (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aus %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kein Format geladen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ ließ sich nicht schreiben. Das Default-Format steht jetzt in „%2“.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ELF-Dateien (*.elf)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format aus ELF: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Neu	Strg+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ö&amp;ffnen...	Strg+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Letzte Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Beenden	Strg+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Symbolleiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status&amp;leiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sp&amp;rache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Deutsch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wie das &amp;System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hilfe&amp;themen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Info über Quarnelstone...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Speichern	Strg+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern &amp;unter...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sa&amp;ve Format As Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Defaul&amp;t Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Format &amp;As..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Load Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format aus &amp;ELF laden...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Werte exportieren...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werte im&amp;portieren...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Drucken...	Strg+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seitenans&amp;icht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bearbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Rückgängig	Strg+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Wiederherstellen	Strg+Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ausschneiden	Strg+X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Kopieren	Strg+C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Einfügen	Strg+V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Gehe zu Adresse...	Strg+G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Variable &amp;suchen...	Strg+F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wei&amp;tersuchen	F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rückwärts s&amp;uchen	Umschalt+F3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Variable...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfsummen &amp;neu berechnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prüfsumme fest&amp;legen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prü&amp;fsumme suchen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Fenster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Neues Fenster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ü&amp;berlappend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neben&amp;einander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Symbole anordnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Teilen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Vergleichen mit...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RowColumns</name>
    <message>
        <source>Adresse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 Bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16 Bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32 Bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mit Vorzeichen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Little Endian</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeichen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte hex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>float-Wert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>double-Wert</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichert das aktuelle Format als Default-Format.
 Save as Default-Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichert das aktuelle Format.
Format Speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnet ein vorhandenes Format.
Format-Datei Öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liest die Variablen aus der ELF-Datei einer Firmware in das Format.
Format aus ELF laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schreibt Name, Adresse, Art und Wert jeder Variablen in eine CSV- oder JSON-Datei.
Werte exportieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Liest Werte aus einer CSV- oder JSON-Datei in das Abbild, in einem Schritt.
Werte importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeigt die Zeile einer Adresse und setzt den Fokus hinein.
Gehe zu Adresse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sucht eine Variable nach ihrem Namen oder einem Teil davon.
Variable suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sucht die nächste Variable mit dem zuletzt gesuchten Namen.
Weitersuchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sucht die vorige Variable mit dem zuletzt gesuchten Namen.
Rückwärts suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Berechnet jede falsche Prüfsumme des Layouts neu, in einem Schritt.
Prüfsummen neu berechnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Legt eine Prüfsumme im Layout fest: Algorithmus, Stelle und Bereich.
Prüfsumme festlegen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sucht eine unbekannte Prüfsumme im Abbild und bietet an, sie festzulegen.
Prüfsumme suchen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beschreibt die Variable mit dem Fokus: Name, Art, Einheit, Skalierung und Grenzen.
Variable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vergleicht das aktive Abbild Variable für Variable mit einem anderen.
Vergleichen mit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeigt das Programm ab dem nächsten Start auf Deutsch.
Deutsch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeigt das Programm ab dem nächsten Start auf Englisch.
English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeigt das Programm ab dem nächsten Start in der Sprache des Systems.
Wie das System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drücken Sie F1, um die Hilfe anzuzeigen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wählen Sie das Objekt aus, für das die Hilfe angezeigt werden soll.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erstellt ein neues Dokument.
Neu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnet ein vorhandenes Dokument.
Öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schließt das aktive Dokument.
Schließen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichert das aktive Dokument.
Speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichert das aktive Dokument unter einem neuem Namen.
Speichern unter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Druckt das aktive Dokument.
Drucken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeigt das aktive Dokument so, wie es gedruckt wird.
Seitenansicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnet das Dokument.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kopiert die Auswahl in die Zwischenablage.
Kopieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Überträgt die Auswahl in die Zwischenablage.
Ausschneiden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fügt den Inhalt der Zwischenablage ein.
Einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Macht den letzten Vorgang rückgängig.
Rückgängig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stellt den zuletzt rückgängig gemachten Vorgang wieder her.
Wiederherstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnet ein weiteres Fenster für das aktive Dokument.
Neues Fenster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordnet die Symbole im unteren Fensterrand an.
Symbole anordnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordnet die Fenster überlappend an.
Überlappende Fenster</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordnet die Fenster nebeneinander an.
Fenster nebeneinander</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Teilt das aktive Fenster in Bereiche.
Teilen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeigt Programm-, Versions- und Copyrightinformationen an.
Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beendet die Anwendung und fordert zum Speichern der Dokumente auf.
Beenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Führt die Hilfethemen auf.
Hilfethemen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeigt Hilfe zu Schaltflächen, Menüs und Fenstern an.
Hilfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zeigt Hilfe zum aktuellen Vorgang oder Befehl an.
Hilfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wechselt zum nächsten Fensterbereich.
Nächster Bereich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wechselt zum vorherigen Fensterbereich.
Vorheriger Bereich</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendet die Symbolleiste ein oder aus.
Symbolleiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blendet die Statusleiste ein oder aus.
Statusleiste ein- oder ausblenden</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ValueCommands</name>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JSON-Dateien (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werte exportieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht schreiben: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werte importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werte (*.csv *.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“ lässt sich nicht lesen: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>„%1“: %2; nichts übernommen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2 → %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kein Wert geändert.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geändert (%1):
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Abgelehnt (%1):
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werte importieren: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WhatsThis</name>
    <message>
        <source>&lt;b&gt;Formular&lt;/b&gt;&lt;br&gt;Oben der HEX-Text, darunter Größe, Startadresse und Zeilenlänge, dann 32 Variablenzeilen, eine je Adresse.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;HEX-Text&lt;/b&gt;&lt;br&gt;Das Abbild als Intel-HEX, wie es gespeichert wird. Er folgt jeder Änderung sofort und kann hier nicht bearbeitet werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Seiten-Bildlaufleiste&lt;/b&gt;&lt;br&gt;Blättert die Variablenzeilen um 32 Adressen weiter oder zurück.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Size Dec&lt;/b&gt;&lt;br&gt;Anzahl der Bytes ab der Startadresse, die gespeichert werden (dezimal, bis 4096); über 0x0FFF hinaus entfällt der Rest.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Size Hex&lt;/b&gt;&lt;br&gt;Anzahl der Bytes ab der Startadresse, die gespeichert werden (hexadezimal, bis 1000); über 0x0FFF hinaus entfällt der Rest.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Bytes/Col&lt;/b&gt;&lt;br&gt;Anzahl der Datenbytes je HEX-Zeile.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Start Add&lt;/b&gt;&lt;br&gt;Erste Adresse des Abbilds, die gespeichert wird (dezimal); die Bytes davor stehen nicht in der Datei. Ab 4096 wird nichts gespeichert; Adresserweiterungs-Sätze werden nicht geschrieben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Start Add&lt;/b&gt;&lt;br&gt;Erste Adresse des Abbilds, die gespeichert wird (hexadezimal); die Bytes davor stehen nicht in der Datei. Ab 0x1000 wird nichts gespeichert; Adresserweiterungs-Sätze werden nicht geschrieben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Format aus ELF laden&lt;/b&gt;&lt;br&gt;Liest Namen, Adressen und Typen der Variablen im Abschnitt .eeprom aus der ELF-Datei einer mit -g übersetzten Firmware und trägt sie in das Format ein. Adressen außerhalb des Abschnitts bleiben, wie sie sind. Was sich nicht beschreiben lässt, zeigt der Bericht danach.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Werte exportieren&lt;/b&gt;&lt;br&gt;Schreibt jede benannte Variable mit Name, Adresse, Art und Wert in eine CSV-Datei (oder, mit der Endung .json, in eine JSON-Datei), so wie quarnelstone-cli vars --csv und --json sie schreiben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Werte importieren&lt;/b&gt;&lt;br&gt;Liest die Werte einer solchen Datei (nur die Spalten name und value zählen) und setzt jeden, der passt, wie die Zellen ihn nehmen. Alles zusammen ist ein Schritt, den Rückgängig zurücknimmt; der Bericht nennt, was sich geändert hat und was abgelehnt wurde.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Gehe zu Adresse&lt;/b&gt;&lt;br&gt;Blättert zur Seite einer Adresse und setzt den Fokus in ihre Zeile. Die Adresse wird hexadezimal (wie in der Spalte Add, 0x davor ist erlaubt) oder dezimal eingegeben und muss im Abbild liegen (0000 bis 0FFF).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Variable suchen&lt;/b&gt;&lt;br&gt;Sucht ab der Zeile mit dem Fokus die nächste Variable, deren Name den Text enthält; Groß- und Kleinschreibung zählen nicht. Am Ende des Abbilds geht die Suche am Anfang weiter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Weitersuchen&lt;/b&gt;&lt;br&gt;Sucht die nächste Variable mit dem zuletzt gesuchten Text (F3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Rückwärts suchen&lt;/b&gt;&lt;br&gt;Sucht die vorige Variable mit dem zuletzt gesuchten Text (Umschalt+F3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Prüfsummen neu berechnen&lt;/b&gt;&lt;br&gt;Schreibt jede Prüfsumme des Layouts, die nicht zu den Bytes passt, die sie abdeckt, neu: ein Schritt, den Rückgängig zurücknimmt. Beim Öffnen wird eine falsche Prüfsumme nur gemeldet, nie von selbst berichtigt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Prüfsumme festlegen&lt;/b&gt;&lt;br&gt;Legt für die Variable mit dem Fokus eine Prüfsumme im Layout fest: Algorithmus aus dem Katalog, Stelle und die Bytes, die sie abdeckt. Ein Schritt, den Rückgängig zurücknimmt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Prüfsumme suchen&lt;/b&gt;&lt;br&gt;Probiert jeden Algorithmus des Katalogs über jeden Bereich und jede Stelle des Abbilds und nennt die plausibelste Prüfsumme, die passt. Auf Wunsch wird sie im Layout festgelegt: ein Schritt, den Rückgängig zurücknimmt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Variable&lt;/b&gt;&lt;br&gt;Zeigt und ändert die Beschreibung der Variablen mit dem Fokus: vollen und gespeicherten Namen, Art, Größe, Byte-Reihenfolge, Vorzeichen, Einheit, Faktor, Offset, Grenzen, Nachkommastellen, Beschreibung und Aufzählungswerte. Eine Änderung ist eine Änderung des Formats und lässt sich rückgängig machen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Vergleichen mit&lt;/b&gt;&lt;br&gt;Vergleicht das aktive Abbild (A) mit einem offenen Dokument oder einer Datei (B), gelesen mit den Variablen von A. Die Liste zeigt beide Werte, die Zeilen von A markieren, was abweicht, und „Nach A übernehmen“ holt Werte aus B.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Name&lt;/b&gt;&lt;br&gt;Name der Variablen an dieser Adresse, höchstens 11 Zeichen. Er gehört zum Format, nicht zur HEX-Datei.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;+&lt;/b&gt;&lt;br&gt;Erhöht den Wert der Variablen um eins, in ihrem Typ. Ein Schritt über den Wertebereich hinaus wird mit einem Signalton abgewiesen; jeder Klick ist ein eigener Schritt zum Rückgängigmachen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;-&lt;/b&gt;&lt;br&gt;Verringert den Wert der Variablen um eins, in ihrem Typ. Ein Schritt unter den Wertebereich wird mit einem Signalton abgewiesen; jeder Klick ist ein eigener Schritt zum Rückgängigmachen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Add&lt;/b&gt;&lt;br&gt;Adresse der Zeile im EEPROM (hexadezimal).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;8&lt;/b&gt;&lt;br&gt;Die Variable ist 1 Byte groß.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;16&lt;/b&gt;&lt;br&gt;Die Variable ist 2 Bytes groß.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;32&lt;/b&gt;&lt;br&gt;Die Variable ist 4 Bytes groß.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;fl&lt;/b&gt;&lt;br&gt;Gleitkommazahl (nur anzeigen).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;db&lt;/b&gt;&lt;br&gt;Gleitkommazahl doppelter Genauigkeit (nur anzeigen).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;s&lt;/b&gt;&lt;br&gt;Die Variable ist vorzeichenbehaftet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;E&lt;/b&gt;&lt;br&gt;Byte-Reihenfolge: gesetzt heißt niedrigstes Byte zuerst (Little Endian).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;c&lt;/b&gt;&lt;br&gt;Das Byte an dieser Adresse als Zeichen; ein eingegebenes Zeichen wird gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;c&lt;/b&gt;&lt;br&gt;Das Byte an dieser Adresse hexadezimal; eingeben ändert das Byte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;dez&lt;/b&gt;&lt;br&gt;Wert der Variablen dezimal; eingeben schreibt ihn in der Byte-Reihenfolge der Variablen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;hex&lt;/b&gt;&lt;br&gt;Wert der Variablen hexadezimal; eingeben schreibt ihn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;BYTE&lt;/b&gt;&lt;br&gt;Das Byte an dieser Adresse ohne Vorzeichen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;WORD&lt;/b&gt;&lt;br&gt;Zwei Bytes ab dieser Adresse ohne Vorzeichen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;DWORD&lt;/b&gt;&lt;br&gt;Vier Bytes ab dieser Adresse ohne Vorzeichen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;char&lt;/b&gt;&lt;br&gt;Das Byte an dieser Adresse mit Vorzeichen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;short&lt;/b&gt;&lt;br&gt;Zwei Bytes ab dieser Adresse mit Vorzeichen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;long&lt;/b&gt;&lt;br&gt;Vier Bytes ab dieser Adresse mit Vorzeichen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;float&lt;/b&gt;&lt;br&gt;Bleibt leer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;double&lt;/b&gt;&lt;br&gt;Bleibt leer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
