#pragma once

#include <QString>

// Passwords of users are never stored: a salted slow hash (Argon2id) is, and a logon verifies
// against it. A password is hashed and checked exactly as typed, blanks included.
namespace passwords {

// Whether the password is empty or blanks only: no password at all.
bool blank(const QString &password);
// A verifier for the stored column; empty for a blank password, which can never log on.
QString makeVerifier(const QString &password);
// Whether the password matches the verifier exactly; a blank password or empty verifier never matches.
bool verify(const QString &password, const QString &verifier);

} // namespace passwords
