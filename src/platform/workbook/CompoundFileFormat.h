#pragma once

#include <QByteArray>

// Laying out and reading the sectors, allocation tables and directory of a compound file.
namespace xls {

class TCFile;
class TCFileStorage;

// The container image of a tree (version 3, 512-byte sectors).
QByteArray BuildCompoundImage(const TCFileStorage &root);
// Fills the root from an image, items read-only; a damaged image raises ECFILE_OPEN_DOCFILE.
void ParseCompoundImage(const QByteArray &image, TCFile *file, TCFileStorage &root);

// Compound file names compare by length first, then by upper-cased characters.
int CompareCompoundNames(const QString &a, const QString &b);

} // namespace xls
