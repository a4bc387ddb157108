// Inserting content at a caret offset: typed text, item lists, pictures,
// tabs and soft returns.
#include "richtext/FTParagraph.h"
#include "richtext/FormattedTextInterface.h"
#include "richtext/items/FTPicture.h"
#include "richtext/items/FTSoftReturn.h"
#include "richtext/items/FTStyleRun.h"
#include "richtext/items/FTTab.h"

namespace tv {

namespace {

// Picks out the items that are never split or typed into here: insertString puts a run of its own
// beside them, insertObjects a fresh run.
bool isPictureOrTab(const fw::Ref<FTObject>& item) {
    return isKindOf<FTPicture>(item) || isKindOf<FTTab>(item);
}

} // namespace

// A paragraph without a parent control takes pictures; otherwise the control decides.
bool FTParagraph::allowsPictures() const {
    const auto c = parentControl();
    return !c || c->AllowPictures();
}

void FTParagraph::placeItem(std::int64_t index, const fw::Ref<FTObject>& item) {
    placeItems(index, &item, &item + 1);
}

// Each item learns its paragraph before the list takes it. The range must not point into items_,
// because the insertion shifts or reallocates the elements there.
void FTParagraph::placeItems(std::int64_t index, const fw::Ref<FTObject>* first, const fw::Ref<FTObject>* last) {
    // Callers may step past the end: insertPicture arrives with the item count plus one when the
    // caret is beyond the last item, and the clamp turns that into an append.
    index = std::clamp<std::int64_t>(index, 0, getItemCount());
    const auto paragraph = sharedAs<FTParagraph>();
    for (const auto* it = first; it != last; ++it)
        (*it)->setParagraph(paragraph);
    items_.insert(items_.begin() + index, first, last);
    invalidateLength();
    positionsChanged = true;
}

void FTParagraph::insertString(std::int64_t offset, const QString& text) {
    invalidateLength();
    auto index = findItem(offset, true);
    // No item was found for the caret, so the text becomes a run at the front.
    if (index < 0) {
        placeItem(0, fw::Ref<FTStyleRun>::make(parentControl(), text, true));
        makeDirty();
        return;
    }
    fw::Ref<FTObject> anchor;
    fw::Ref<FTObject> next;
    if (index >= getItemCount()) {
        anchor = items_.back();
        index = getItemCount();
    } else {
        // The caret stands after a monolithic item, so the text belongs to the item that follows.
        // When it was the last one, an empty run is added to give the text somewhere to go.
        if (items_[size_t(index)]->isMonolithic()) {
            ++index;
            if (index >= getItemCount())
                placeItem(index, fw::Ref<FTStyleRun>::make(parentControl(), QString(), true));
        }
        anchor = items_[size_t(index)];
        next = getItem(index + 1);
    }
    const auto run = kindRef<FTStyleRun>(anchor);
    // The new run takes the anchor's index and so lands before it, except when the index was set
    // to the item count above: then it is appended after the last item.
    if (isPictureOrTab(anchor) || !run) {
        placeItem(index, fw::Ref<FTStyleRun>::make(parentControl(), text, true));
    } else if (run->isHyperlink() &&
               !(run->getStartPosition() <= offset && offset < run->getEndPosition())) {
        // At a link's edge the text goes into a run of its own in the style of
        // what follows, or of the link without its link.
        fw::Ref<FTStyleRun> model = kindRef<FTStyleRun>(next);
        if (!model) {
            // The link is cleared on a clone, so the run in the paragraph keeps its own.
            model = run->clone().as<FTStyleRun>();
            model->setHyperLink({});
        }
        if (model->isHyperlink()) {
            // Between two links there is no plain style to borrow, so the text joins the first
            // link, with the offset held to that link's end.
            run->insertText(std::min(offset, run->getEndPosition()), text);
        } else {
            auto typed = model->clone().as<FTStyleRun>();
            typed->setText(text);
            // The clone enters the paragraph as a further item and so gets a new id.
            typed->setid(FTUtilities::getNewID());
            placeItem(std::min(index + 1, getItemCount()), typed);
        }
    } else {
        run->insertText(offset, text);
    }
    makeDirty();
}

void FTParagraph::insertObjects(std::int64_t offset, const std::vector<fw::Ref<FTObject>>& list) {
    invalidateLength();
    auto e = findItem(offset, true);
    if (e >= 0) {
        fw::Ref<FTObject> reference;
        if (e >= getItemCount()) {
            reference = items_.back();
            e = getItemCount();
        } else {
            if (items_[size_t(e)]->isMonolithic())
                ++e;
            if (e >= getItemCount()) {
                reference = items_.back();
                e = getItemCount();
            } else {
                reference = items_[size_t(e)];
            }
        }
        if (isPictureOrTab(reference)) {
            // The list goes in at this same index afterwards, which pushes the fresh run behind
            // it.
            placeItem(e, freshRun());
        } else if (e < getItemCount()) {
            // The split takes a character counted from 1 within the item. For a run starting at 5
            // and a caret at 7, 7 - 5 + 2 = 4: characters 5 to 7 are the run's first three, and
            // the fourth is the first one after the caret.
            splitItem(e, offset - reference->getStartPosition() + 2);
            ++e;
        }
    } else {
        e = 0;
    }
    // The whole list goes in at once: one at a time, each item would move
    // every item inserted before it, and a long paragraph read from a file
    // would take time in the square of its items.
    const bool pictures = allowsPictures();
    std::vector<fw::Ref<FTObject>> kept;
    kept.reserve(list.size());
    for (const auto& item : list)
        if (item && (pictures || !isKindOf<FTPicture>(item)))
            kept.push_back(item);
    if (!kept.empty())
        placeItems(e, kept.data(), kept.data() + kept.size());
    // The list may be empty or wholly filtered out; an empty run then keeps the paragraph from
    // having no items.
    if (items_.empty())
        placeItem(e, fw::Ref<FTStyleRun>::make(parentControl(), QString(), true));
    makeDirty();
}

// The index an object goes to at the offset, and the item it stands by.
std::int64_t FTParagraph::objectPlace(std::int64_t offset, fw::Ref<FTObject>& reference) const {
    auto index = findItem(offset, false);
    if (index < 0 || index >= getItemCount()) {
        reference = items_.empty() ? fw::Ref<FTObject>() : items_.back();
        return getItemCount();
    }
    // An object goes after the monolithic item the caret is on: with that item at index 2 of 5,
    // the result is 3 and the reference is item 3. After the last item, the result is the item
    // count and the reference stays the last item.
    if (items_[size_t(index)]->isMonolithic()) {
        if (index + 1 >= getItemCount()) {
            reference = items_.back();
            return getItemCount();
        }
        ++index;
    }
    reference = items_[size_t(index)];
    return index;
}

void FTParagraph::insertPicture(std::int64_t offset, const fw::Ref<FTPicture>& picture) {
    if (!picture || !allowsPictures())
        return;
    invalidateLength();
    fw::Ref<FTObject> reference;
    std::int64_t index = 0;
    // Before the first character the index stays 0, and the reference is the first item.
    if (offset < 1)
        reference = getItem(0);
    else if (getLength() < offset) {
        reference = items_.empty() ? fw::Ref<FTObject>() : items_.back();
        index = getItemCount();
    } else
        index = objectPlace(offset, reference);
    if (isKindOf<FTPicture>(reference)) {
        // The picture is placed at the same index next, so this run ends up directly after it.
        placeItem(index, freshRun());
    } else {
        if (index < getItemCount())
            splitItem(index, offset - reference->getStartPosition() + 2);
        ++index;
    }
    placeItem(index, picture);
    updatePositions(false);
    makeDirty();
}

void FTParagraph::insertPicture(std::int64_t offset, const QImage& image) {
    insertPicture(offset, fw::Ref<FTPicture>::make(parentControl(), image, true, false));
}

std::int64_t FTParagraph::insertTabCharacter(std::int64_t offset, bool softReturn) {
    invalidateLength();
    fw::Ref<FTObject> reference;
    auto g = findItem(offset, false);
    if (g >= getItemCount()) {
        g = getItemCount() - 1;
        // The last item is the reference; if it is a run, it is split below and the index moves on
        // to the end.
        reference = getItem(g);
    } else if (offset < 1 && !items_.empty() && items_.front()->isMonolithic()) {
        // Before everything: the picture or tab that opens the paragraph is
        // not an item the caret stands after.
        g = 0;
    } else {
        g = objectPlace(offset, reference);
    }
    if (isKindOf<FTPicture>(reference)) {
        placeItem(g, freshRun());
    } else if (isKindOf<FTStyleRun>(reference)) {
        splitItem(g, offset - reference->getStartPosition() + 2);
        ++g;
    }
    fw::Ref<FTObject> item;
    if (softReturn)
        item = fw::Ref<FTSoftReturn>::make(parentControl(), true);
    else
        item = fw::Ref<FTTab>::make(parentControl(), true);
    placeItem(g, item);
    auto follow = freshRun();
    // The walk starts at the item just placed and goes back to the nearest run, whose style the
    // following run takes over. Without such a run it keeps the style freshRun gave it.
    for (auto j = std::min(g, getItemCount() - 1); j >= 0; --j)
        if (const auto before = kindRef<FTStyleRun>(items_[size_t(j)])) {
            before->copyStyleData(*follow);
            break;
        }
    placeItem(g + 1, follow);
    makeDirty();
    makeSpellingDirty();
    // The index of the run after the new item, which is where insertPiecesAfterTab can carry on.
    return g + 1;
}

// Appends pieces to the run at follow, collecting tabs, soft returns and their runs to place them
// all at once. A result of 0 means nothing was inserted.
std::int64_t FTParagraph::insertPiecesAfterTab(std::int64_t follow, const QString* first, const QString* last) {
    // Typed text would go to an empty item standing after that run rather
    // than to the run, and at a link's edge to a run of its own: such pieces
    // go in one at a time.
    auto run = kindRef<FTStyleRun>(getItem(follow));
    const auto next = getItem(follow + 1);
    if (!run || run->isHyperlink() || (next && next->getLength() == 0) || first == last)
        return 0;
    std::vector<fw::Ref<FTObject>> added;
    std::int64_t length = 0;
    for (const auto* piece = first; piece != last; ++piece) {
        if (piece->isEmpty())
            continue;
        ++length;
        // Only a piece that is exactly one such character becomes an object; inside a longer piece
        // it is inserted as text.
        if (*piece == QStringView(u"\t") || *piece == QStringView(u"\v")) {
            if (*piece == QStringView(u"\t"))
                added.push_back(fw::Ref<FTTab>::make(parentControl(), true));
            else
                added.push_back(fw::Ref<FTSoftReturn>::make(parentControl(), true));
            auto next = freshRun();
            run->copyStyleData(*next);
            added.push_back(next);
            // Later text goes to the run after the new object. For "ab", a tab and "cd", "ab"
            // joins the first run, "cd" the new one, and the length is 2 + 1 + 2 = 5.
            run = std::move(next);
        } else {
            // One was already counted for the piece above, so "abc" adds 2 more.
            length += piece->size() - 1;
            // The offset after the run's last character: start 5 and length 3 give 7. An empty run
            // gives the offset just before its start.
            run->insertText(run->getStartPosition() + run->getLength() - 1, *piece);
        }
    }
    if (!added.empty())
        placeItems(follow + 1, added.data(), added.data() + added.size());
    makeDirty();
    makeSpellingDirty();
    return length;
}

} // namespace tv
