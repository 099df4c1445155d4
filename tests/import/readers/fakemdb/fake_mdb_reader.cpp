// Stands in for ferolt-mdb-reader: the file's first word names what it does.
//   fuenf    five tables of which two are empty ("Leer1", "Leer2"), rows "Kunden" 3, "Artikel" 2, "Preise" 1
//   kaputt   a row frame cut off in the middle
//   gross    a cell over the reader's limit
//   absturz  one table, then it kills itself
//   haengt   one table, then silence
//   fehler   a fault frame
//   kennwort one table "Kennwort" whose row holds the line read on standard input and the arguments
#include "import/readers/MdbStreamFormat.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

using namespace ferolt::import::mdbstream;

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    std::string what;
    std::ifstream(argv[1]) >> what;
    const std::string command = argv[2];
    const std::string table = argc > 3 ? argv[3] : "";
    writeHead(stdout);
    if (what == "kennwort") {
        std::string eingabe, argumente;
        std::getline(std::cin, eingabe);
        for (int i = 1; i < argc; ++i)
            argumente += std::string(argv[i]) + ' ';
        if (command == "tables")
            writeTable(stdout, "Kennwort", 1, {"Eingabe", "Argumente"});
        else
            writeRow(stdout, {eingabe, argumente});
        writeEnd(stdout);
    } else if (what == "fuenf") {
        if (command == "tables") {
            writeTable(stdout, "Kunden", 3, {"Nr", "Firma", "Ort"});
            writeTable(stdout, "Leer1", 0, {"A"});
            writeTable(stdout, "Artikel", 2, {"Nr", "Bezeichnung"});
            writeTable(stdout, "Leer2", 0, {"B"});
            writeTable(stdout, "Preise", 1, {"Artikel", "Preis"});
        } else if (table == "Kunden") {
            writeRow(stdout, {"1", "M\xC3\xBCller & S\xC3\xB6hne GmbH", "Berlin"});
            writeRow(stdout, {"2", "O'Neil", "M\xC3\xBCnchen"});
            writeRow(stdout, {"3", "", "Hamburg"});
        } else if (table == "Artikel") {
            writeRow(stdout, {"A-1", "Schraube M6"});
            writeRow(stdout, {"A-2", "Mutter M6"});
        } else if (table == "Preise") {
            writeRow(stdout, {"A-1", "11,9"});
        } else {
            writeError(stdout, "Die Tabelle \"" + table + "\" gibt es in der Datenbank nicht.");
        }
        writeEnd(stdout);
    } else if (what == "kaputt") {
        writeTable(stdout, "Kunden", 3, {"Nr"});
        std::fwrite("R\x40\0\0\0\x01\0\0\0", 1, 9, stdout);
    } else if (what == "gross") {
        writeTable(stdout, "Kunden", 3, {"Nr"});
        writeRow(stdout, {std::string((1 << 20) + 1, 'x')});
        writeEnd(stdout);
    } else if (what == "absturz") {
        writeTable(stdout, "Kunden", 3, {"Nr"});
        std::fflush(stdout);
        std::raise(SIGKILL);
    } else if (what == "haengt") {
        writeTable(stdout, "Kunden", 3, {"Nr"});
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::minutes(10));
    } else {
        writeError(stdout, "Die Datei ist keine Access-Datenbank.");
        writeEnd(stdout);
    }
    return 0;
}
