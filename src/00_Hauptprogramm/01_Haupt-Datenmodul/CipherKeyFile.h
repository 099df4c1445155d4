#pragma once

#include <QString>
#include <botan/secmem.h>
#include <memory>

// The cipher keys of this installation. They are made at random the first time they are needed and
// kept in a key file that only its owner may read; every later run (and every other process of
// the same installation) reads the same keys from it.
struct CipherKeys
{
    Botan::secure_vector<uint8_t> text;   // AES-256-GCM for short texts
    Botan::secure_vector<uint8_t> file;   // AES-256 for settings files
    Botan::secure_vector<uint8_t> second; // key of the older program version's data
};

namespace cipherkeys {

// Where the key file lies. The start-up sets it before any text or file is enciphered; until then
// the user's config folder is used. Setting it drops the keys read so far.
void setKeyFile(const QString &path);
QString keyFile();
// The keys belong to the installation, not to the system user: its key file "Ferolt.key" lies in
// the folder of Ferolt.ini (given with its closing "/"), so every user of it reads the same secrets.
void useInstallationKeys(const QString &iniFolder);

// The keys, read from the key file or made and stored there; null when the file can neither be
// read nor created (nothing can be enciphered then).
std::shared_ptr<const CipherKeys> keys();

} // namespace cipherkeys
