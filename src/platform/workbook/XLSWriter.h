/*
 * Declares the writer behind workbook saving, with its state shared between the steps of one save.
 * The running byte count gives each sheet its start position, which is patched back into a slot
 * remembered in the offsets list. The string index tells text cells which shared string to name,
 * and the drawing data collected from all sheets is handed out again sheet by sheet. All three,
 * and the formula parser, must therefore be ready before writeSheet runs.
 */
#pragma once

#include "XLSContainers.h"
#include "XLSCrypto.h"
#include "XLSError.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace xls {

class TCFile;
class TCFileStream;
class TCell;
class TSheet;
class TWorkbook;
class TXLSFile;
class TXLSFormulaParser;
class TXLSLinkTable;
class TMSOData;

// Writes the workbook of a file object as a BIFF8 "Workbook" stream in a new compound file.
class TXLSWriter
{
public:
    explicit TXLSWriter(TXLSFile *file);
    ~TXLSWriter();
    TXLSWriter(const TXLSWriter &) = delete;
    TXLSWriter &operator=(const TXLSWriter &) = delete;

    void SaveAs(const QString &fileName);
    void SaveAsProtected(const QString &fileName, const QString &password);
    void SaveToStream(QIODevice &stream);
    void SaveToStreamProtected(QIODevice &stream, const QString &password);
    TProgressEvent OnProgress;

private:
    void prepareLinkTable();
    void save(TCFile &file);
    void writeWorkbookStream();
    void buildSST();
    void writeGlobals();
    void writeSST();
    void prepareDrawings();
    void writeSheet(int sheetIndex);
    void writeCell(const TCell &cell);
    void writeRaw(const char *data, int size);
    void encryptWorkbookStream();
    void report();

    // Write helpers: little-endian into the current stream.
    void writeByte(quint8 v);
    void writeWord(quint16 v);
    void writeDWord(quint32 v);
    void writeBytes(const QByteArray &bytes);
    void writeRecord(quint16 type, const QByteArray &body);
    void patchDWord(qint32 position, quint32 value);
    void patchWord(qint32 position, quint16 value);

    TXLSFile *FXLSFile;
    TWorkbook *FWorkbook;
    TCFileStream *FCurrentStream = nullptr;
    qint32 FBytesWrote = 0;
    QString FBIFF8EncryptionPassword;
    TMD5Digest FBIFF8EncryptionDigest{};
    // Indexed by sheet, then by position in that sheet's cell list; the value goes into the cell's
    // LABELSST record.
    std::vector<std::vector<quint32>> FSSTIndex;
    std::unique_ptr<THashedStringList> FSST;
    std::vector<qint32> FSheetsOffsets;
    std::unique_ptr<TMSOData> FMSOData;
    std::unique_ptr<TXLSFormulaParser> FFormulaParser;
    TXLSLinkTable *FLinkTable;
    double FProgressRate = 0;
    double FProgressForOneCell = 0;
    // Added to the format index of cells, rows and columns on writing, so index 0 becomes XF 21.
    int FDefaultXFCount = 21;
};

// Days since 30 Dec 1899 as the 1900 date system counts them (with its 29 Feb 1900).
double DateSerialForWorkbook(double modelSerial);

} // namespace xls
