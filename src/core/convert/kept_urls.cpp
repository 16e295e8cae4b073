#include "convert/kept_urls.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "text/cores.h"

#include "convert/key_sorter.h"
#include "convert/sort_items.h"

namespace kirrow {

void KeptUrls::Impl::FoldMixed() {
    // Many are folded side by side, each stretch into a text of its own.
    constexpr std::size_t kStretch = 1u << 14;
    const std::size_t n = folding.size();
    const std::size_t parts = n >= 2 * kStretch ? std::max(1u, WorkerCount()) : 1;
    std::vector<std::vector<std::size_t>> starts(parts);  // where each key starts in its text
    std::vector<std::string*> keys(parts);
    for (std::string*& text : keys) text = &texts.emplace_back();
    RunParts(parts, [&](std::size_t k) {
        std::string& text = *keys[k];
        for (std::size_t f = n * k / parts; f < n * (k + 1) / parts; ++f) {
            const TwoPiece url = Of(items.data()[folding[f]]).url;
            starts[k].push_back(text.size());
            text.append(url.head);
            text.append(url.tail);
            // Folded: ASCII letters that start a character.
            for (std::size_t j = text.size() - url.size(); j < text.size(); ++j) {
                if (IsLeadByte(static_cast<unsigned char>(text[j])))
                    ++j;
                else
                    text[j] = static_cast<char>(FoldAscii(static_cast<unsigned char>(text[j])));
            }
        }
    });
    // (The texts stay where they are from now on.)
    for (std::size_t k = 0; k < parts; ++k) {
        for (std::size_t f = n * k / parts, m = 0; f < n * (k + 1) / parts; ++f, ++m) {
            SortItem& it = items.data()[folding[f]];
            const char* key = keys[k]->data() + starts[k][m];
            if (((it.ref >> kAddressBits) & kFarSize) == kFarSize) {
                far[it.ref & kAddressMask].folded = key;
            } else {
                far.push_back({Of(it).url, key});
                it.ref = FarRef(far.size() - 1);
            }
        }
    }
}

void KeptUrls::Impl::SortAll() {
    if (!folding.empty()) {
        FoldMixed();
        KeySorter<true>(*this).Sort(items);
    } else {
        KeySorter<false>(*this).Sort(items);
    }
}

// Calls fn(urls) with batches of the URLs of sorted items [lo, hi), exact
// duplicates of the item before left out.
template <typename Fn>
void KeptUrls::Impl::ForEachUnique(const SortItem* lo, const SortItem* hi, Fn&& fn) const {
    // Sorted, the tails are read out of their order in memory: each is
    // asked for into the second level cache as it is decoded (asking for the
    // first level stalls on this many misses), its last byte too (a tail may
    // cross a cache line), and handed on kSlots - 1 small batches later.
    constexpr std::size_t kBatch = 16, kSlots = 9;
    TwoPiece ring[kSlots][kBatch];
    std::size_t filled[kSlots] = {};
    std::size_t slot = 0;
    for (const SortItem* it = lo; it < hi;) {
        TwoPiece* batch = ring[slot];
        std::size_t n = 0;
        for (; it < hi && n < kBatch; ++it) {
            if (it->c0 != 0) continue;
            batch[n] = Of(*it).url;
            __builtin_prefetch(batch[n].tail.data(), 0, 2);
            __builtin_prefetch(batch[n].tail.data() + batch[n].tail.size(), 0, 2);
            ++n;
        }
        filled[slot] = n;
        slot = (slot + 1) % kSlots;
        if (filled[slot]) fn(std::span<const TwoPiece>(ring[slot], filled[slot]));
        filled[slot] = 0;
    }
    for (std::size_t k = 1; k < kSlots; ++k) {
        std::size_t s = (slot + k) % kSlots;
        if (filled[s]) fn(std::span<const TwoPiece>(ring[s], filled[s]));
    }
}

KeptUrls::KeptUrls(CodePage cp) : impl_(std::make_unique<Impl>()) { impl_->cp = cp; }
KeptUrls::~KeptUrls() = default;

const LineStore& KeptUrls::Hold(LineStore&& lines) { return impl_->held.emplace_back(std::move(lines)); }

void KeptUrls::AddWhole(const LineStore& urls) {
    Impl& k = *impl_;
    std::size_t n = k.items.size();
    k.items.Reserve(n + urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i) {
        TwoPiece url{{}, urls[i]};
        if (k.cp == CodePage::Cp932 && HasCapitalTrailByte(url.tail)) k.folding.push_back(n);
        if (PackableTail(url)) {
            k.items.data()[n++] = {0, PackedRef(url, 0)};
        } else {
            k.far.push_back({url});
            k.items.data()[n++] = {0, FarRef(k.far.size() - 1)};
        }
    }
    k.items.resize(n);
}

std::size_t KeptUrls::size() const { return impl_->items.size(); }

std::size_t KeptUrls::Impl::Written(std::size_t n, ListingStats* stats) const {
    if (stats) {
        stats->duplicates = items.size() + repeats - n;
        stats->urls = n;
    }
    return n;
}

std::size_t KeptUrls::WriteBatches(const BatchSink& sink, ListingStats* stats) {
    Impl& k = *impl_;
    k.SortAll();
    std::size_t n = 0;
    k.ForEachUnique(k.items.data(), k.items.data() + k.items.size(), [&](std::span<const TwoPiece> urls) {
        sink(urls);
        n += urls.size();
    });
    return k.Written(n, stats);
}

std::size_t KeptUrls::RunSlots() { return 2 * std::size_t{std::max(1u, WorkerCount())}; }

std::size_t KeptUrls::WriteInRuns(const RunSink& sink, const RunDone& done, ListingStats* stats) {
    Impl& k = *impl_;
    k.SortAll();
    // Runs of a thousand URLs or more, so that the runs of all slots weigh
    // little beside the list: tens of KiB each on a short list, hundreds on
    // a long one (fewer, longer runs written as they are).
    const std::size_t size = k.items.size();
    const std::size_t run_items = std::clamp<std::size_t>(size / (64 * RunSlots()), 1024, 16384);
    const std::size_t runs = (size + run_items - 1) / run_items;
    const SortItem* items = k.items.data();
    const std::size_t workers = std::min<std::size_t>(runs, std::max(1u, WorkerCount()));
    const std::size_t slots = RunSlots();
    std::atomic<std::size_t> next{0}, n{0};
    std::mutex mutex;
    std::condition_variable turned;
    std::size_t turn = 0;                            // the run to be done next
    std::vector<std::size_t> made(slots, SIZE_MAX);  // the run each slot holds, made
    std::exception_ptr failed;
    RunParts(workers, [&](std::size_t) {
        for (std::size_t run; (run = next.fetch_add(1)) < runs;) {
            const std::size_t slot = run % slots;
            {
                // Its slot free once the run before in it is done.
                std::unique_lock<std::mutex> lock(mutex);
                turned.wait(lock, [&] { return turn + slots > run || failed; });
                if (failed) return;
            }
            try {
                const SortItem* lo = items + run * run_items;
                k.ForEachUnique(lo, items + std::min(size, (run + 1) * run_items),
                                [&](std::span<const TwoPiece> urls) {
                                    sink(slot, urls);
                                    n += urls.size();
                                });
            } catch (...) {
                std::lock_guard<std::mutex> lock(mutex);
                if (!failed) failed = std::current_exception();
                turned.notify_all();
                return;
            }
            // The runs made are done in order, by whichever worker made the next.
            std::unique_lock<std::mutex> lock(mutex);
            made[slot] = run;
            try {
                for (; !failed && turn < runs && made[turn % slots] == turn; ++turn) done(turn % slots);
            } catch (...) {
                failed = std::current_exception();
            }
            turned.notify_all();
        }
    });
    if (failed) std::rethrow_exception(failed);
    return k.Written(n, stats);
}

std::size_t KeptUrls::Write(const LineSink& sink, ListingStats* stats) {
    std::string url;
    return WriteBatches(
        [&](std::span<const TwoPiece> urls) {
            for (const TwoPiece& u : urls) {
                if (u.head.empty()) {
                    sink(u.tail);
                } else {
                    JoinPieces({u.head, u.tail}, url);
                    sink(url);
                }
            }
        },
        stats);
}

LineStore SortUniqueUrls(const LineStore& urls, CodePage cp) {
    KeptUrls kept(cp);
    kept.AddWhole(urls);
    LineStore sorted;
    sorted.Reserve(urls.size(), urls.ByteSize());
    kept.Write([&](std::string_view url) { sorted.Add(url); });
    return sorted;
}

}  // namespace kirrow
