#pragma once

#include <QString>

// A server password never reaches a message, caption, list or log: every text that may hold a
// server address passes through HidePasswords on its way out.

// The text with each password it holds replaced by "***":
//   - the password of a postgresql:// (or postgres://) URL, postgresql://user:***@host/db;
//   - a URL's password parameter (?password=, &password=, sslpassword=, the key percent-encoded
//     or not), postgresql://user@host/db?password=***;
//   - a connection string's password=value or password='value';
//   - a password this process has been given (RememberPassword), wherever a text repeats it.
QString HidePasswords(const QString& text);

// A password this process connects with: from now on HidePasswords hides it in any text, as the
// database driver may repeat what it was given.
void RememberPassword(const QString& password);

// Routes Qt's log (qWarning and the like) through HidePasswords, then to the handler installed
// so far.
void HidePasswordsInLog();
