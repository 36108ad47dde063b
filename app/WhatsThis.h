#pragma once

class CQuarnelstoneView;

// Puts the short help texts on the form's fields and on every row cell of a view.
void ApplyWhatsThisTexts(CQuarnelstoneView& view);
