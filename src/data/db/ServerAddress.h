#pragma once

#include <QString>

// Where the data lives: the two SQLite files under DATA/ (the default), or one PostgreSQL
// database shared by an office, chosen by --server URL or the settings file beside DATA/.

struct ServerAddress {
    QString host; // a name, an address, or a socket folder (starts with '/')
    int port = 5432;
    QString user;
    QString password;
    QString database;
    QString options; // further libpq parameters, "key=value;key=value"
};

// postgresql://user[:password]@host[:port]/database[?key=value&...]; "host" may also be given
// as a parameter (a socket folder). False with the reason for anything else.
bool ParseServerUrl(const QString& url, ServerAddress* address, QString* error);
// The URL without its password, for captions and messages.
QString ServerUrlForDisplay(const QString& url);

// The settings file beside DATA/ naming the server: "server.ini" with a line url=...
QString ServerSettingsPath(const QString& appDir);
// The URL the settings file of a program folder names; empty when there is none.
// A file that exists but names no URL is an error (error set).
QString ServerUrlFromSettings(const QString& appDir, QString* error);

// The backend of this process. Empty: the SQLite files.
void SetServerUrl(const QString& url);
QString ServerUrl();
inline bool UsingServer() {
    return !ServerUrl().isEmpty();
}
// "SQLite" or "サーバー " + the URL without password: for the caption and the status bar.
QString BackendCaption();
