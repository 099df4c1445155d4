#pragma once

#include <QtGlobal>

// File format of an import run.
enum TImportDatenFormat : quint8 {
    idfKeineAngabe, idfXLS, idfXlsx, idfODS, idfODT, idfDBF, idfACCESS, idfCSV, idfXML, idfXMLDoc,
    idfTXT, idfHTML, idfDOCX, idfDatanorm
};
