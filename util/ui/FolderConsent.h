#pragma once
// The user's consent to scripts that came with a document: a folder of
// scripts found beside a grid or net file is used only once the user has
// agreed to it. The question is asked once per folder in a session; an
// agreement is kept until the program ends, a refusal is asked again the
// next time the user asks for the scripts (AgreedOnce keeps it too).
//
//   if (tv::FolderConsent::Agreed(folder, "Run the scripts …?", "…", window))
//       run(script);
#include <QString>

#include "framework/core/FolderItem.h"

class QWidget;

namespace tv::FolderConsent {

// True when the user agreed to the folder now or earlier in the session.
bool Agreed(const fw::FolderItem& folder, const QString& message, const QString& explanation, QWidget* parent);
// The same for a question the program asks of itself (scripts offered when
// a document opens or is saved): asked once per folder in a session, and a
// refusal is kept too, so that it does not come again at every open and save.
bool AgreedOnce(const fw::FolderItem& folder, const QString& message, const QString& explanation,
                QWidget* parent);
// Forgets every agreement, as a new session starts.
void Forget();

} // namespace tv::FolderConsent
