#pragma once

// Sending a language file to the maker: a multipart form posted to the web site's address +
// "lib/translate.php".

#include <QString>

class QHttpMultiPart;

namespace ledrook {

struct LanguageSubmission {
    QString appName;
    QString appVersion;
    QString language;
    QString fileName;
};

/// The form: the fields "type", "version" and "language", and the file part "file" holding the
/// file (its content type from the extension; a language file is UTF-8 text). Null when the
/// file cannot be read.
QHttpMultiPart* BuildLanguageFileForm(const LanguageSubmission& submission);

struct SubmissionResult {
    bool ok = false;
    /// Success: "Received response:", a line break and the server's answer. Failure: that the
    /// file could not be sent, and a request to send it by e-mail, naming the file.
    QString message;
};

/// Posts the form to `urlHome` + "lib/translate.php"; without an address (the setting
/// "[web] urlhome" of AppStorage when `urlHome` is empty) nothing is sent.
SubmissionResult SendLanguageFile(const LanguageSubmission& submission, QString urlHome = QString());

/// The address of the maker's support, for the e-mail request.
QString SupportAddress();

} // namespace ledrook
