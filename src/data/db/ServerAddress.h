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
    QString options; // further parameters of the client library, "key='value';key='value'"
};

// postgresql://user[:password]@host[:port]/database[?key=value&...]; "host", "port", "user"
// and "password" may also be given as parameters (host: a socket folder). False with the reason
// for anything else; the reason never shows a password.
bool ParseServerUrl(const QString& url, ServerAddress* address, QString* error);
// Whether a text names a server (postgresql:// or postgres://) rather than a folder.
bool IsServerUrl(const QString& text);
// The URL with its password hidden (postgresql://user:***@host/db), for captions and lists.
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
// "SQLite" or "サーバー " + the URL with its password hidden: for the caption.
QString BackendCaption();
