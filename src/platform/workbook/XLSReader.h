#pragma once

#include "XLSError.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QIODevice;

namespace xls {

class TCFile;
class TCell;
class TMSOData;
class TPtgParser;
class TSheet;
class TWorkbook;
class TXLSFile;

// Loads a BIFF8 workbook into the model of a file object. Files come from anywhere: every read
// is checked against its record and damaged data raises EXLSError.
class TXLSReader
{
public:
    explicit TXLSReader(TXLSFile *file);
    ~TXLSReader();
    TXLSReader(const TXLSReader &) = delete;
    TXLSReader &operator=(const TXLSReader &) = delete;

    void ReadFromFile(const QString &fileName, const QString &password, const TReaderOptions &options);
    void ReadFromStream(QIODevice &stream, const QString &password, const TReaderOptions &options);
    // 8 for a compound file with a "Workbook" stream, else 0.
    static int GetFileVersion(const QString &fileName);
    // 0 not encrypted or encrypted with the format's default password, 10 RC4 with a password
    // of its own, -1 any other encryption.
    static int GetFileProtectionMethod(const QString &fileName);
    // The same of a whole file held in a stream; the stream's position is not kept.
    static int GetStreamVersion(QIODevice &stream);
    static int GetStreamProtectionMethod(QIODevice &stream);
    TProgressEvent OnProgress;

private:
    struct Record
    {
        quint16 type;
        QByteArray data;
    };
    void read(TCFile &file);
    void loadRecords(TCFile &file);
    void filePass(const QByteArray &data);
    void dispatch();
    void finish();
    TSheet *currentSheet();
    TCell *cellAt(int row, int column);
    void applyXF(TCell &cell, int xf);
    void setNumber(int row, int column, int xf, double value);
    void readSST(size_t &index);
    QString readContinuedString(size_t &index, qsizetype &at, int characters, quint8 firstFlags, bool &wide);
    void readFormula(const QByteArray &data);
    void readHeaderFooter(const QByteArray &data, bool header);
    void readDrawingRecords(size_t &index);

    TXLSFile *FXLSFile;
    TWorkbook *FWorkbook;
    TReaderOptions FOptions;
    QString FPassword;
    std::vector<Record> FRecords;
    int FBOFEOFCounter = 0;
    bool FGlobalSubstreamRead = false;
    int FCurrentSheetIndex = 0;
    bool FFontRecordsExist = false;
    bool FXFRecordsExist = false;
    int FRow = -1, FColumn = -1, FXFIndex = -1;
    int FCacheXFIndex = -1;
    QByteArray FCacheBaseValueType;
    struct SSTEntry
    {
        QString text;
        bool wide;
        QByteArray markup;
    };
    std::vector<SSTEntry> FSST;
    std::vector<QByteArray> FFormulas;
    std::unique_ptr<TPtgParser> FPtgParser;
    std::unique_ptr<TMSOData> FMSOData;
};

} // namespace xls
