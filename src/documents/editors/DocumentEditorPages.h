#pragma once

// Fills the editor window's fixed pages: "Vorschau" with the print frame of the document looked at
// last, "Dokumente" with the stored files of the open documents.
namespace ferolt::documenteditors {

void VorschauSeiteInstallieren();
void DokumentenSeiteInstallieren();

} // namespace ferolt::documenteditors
