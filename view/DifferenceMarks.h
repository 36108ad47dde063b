#pragma once

class CImageComparison;
class CQuarnelstoneDoc;

// The comparison whose differences the rows of a document mark, while one is open. Kept
// by document, not by view, so that a pane split off or a window opened later marks the
// same rows as the others.
void SetMarkedComparison(const CQuarnelstoneDoc& document, const CImageComparison* pComparison);
// Null while the document is compared with nothing.
const CImageComparison* MarkedComparison(const CQuarnelstoneDoc& document);
