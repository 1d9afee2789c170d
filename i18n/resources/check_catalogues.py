#!/usr/bin/env python3
"""Developer check of the message catalogue data files.

Checks the plug-in catalogue (i18n/resources/locales/<locale>.all.json) and
the kit catalogue (hostkit/resources/data/<locale>.all.json):

- every file parses as a JSON list of {"id": text, "translation": text};
- entry counts and distinct-id counts per locale;
- the plug-in ids of every non-English locale are exactly the first distinct
  ids of en_US, in the same order (duplicates included), and the kit ids of
  every locale are those of en_US in the same order;
- every translation carries the same formatting verbs (in the same order),
  the same template fields (as a multiset) and the same leading and trailing
  white space as the English text of the same entry;
- no translation is empty.

Usage: check_catalogues.py [repository root]   (exit code 0 when all pass)
"""

import collections
import json
import os
import re
import sys

LOCALES = ["en_US", "de_DE", "es_ES", "fr_FR", "it_IT",
           "ja_JP", "ko_KR", "pt_BR", "zh_Hans", "zh_Hant"]
EN = "en_US"

# (entries, distinct ids) per locale
PLUGIN_COUNTS = {EN: (384, 381)}
PLUGIN_OTHER_COUNTS = (262, 260)
KIT_COUNTS = (20, 20)

# Ids of en_US that hold their own id as text and exist only there.
ENTER_IDS = ["Enter " + n for n in (
    "name", "resource-group", "location", "template", "github-token",
    "playbook-name", "id", "file", "command-object", "command-object-id",
    "command-name", "resource-type", "query-file")]

VERB_RE = re.compile(r"%(?:%|[-+# 0]*(?:\[\d+\])?(?:\d+|\*)?(?:\.(?:\d+|\*)?)?(?:\[\d+\])?[a-zA-Z])")
FIELD_RE = re.compile(r"\{\{.*?\}\}")


def verbs(text):
    return VERB_RE.findall(text)


def fields(text):
    return collections.Counter(FIELD_RE.findall(text))


def edges(text):
    lead = text[:len(text) - len(text.lstrip())]
    trail = text[len(text.rstrip()):]
    return lead, trail


class Checker:
    def __init__(self):
        self.errors = []

    def fail(self, where, msg):
        self.errors.append("%s: %s" % (where, msg))

    def load(self, path):
        where = os.path.relpath(path)
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, ValueError) as e:
            self.fail(where, "cannot read: %s" % e)
            return None
        if not isinstance(data, list):
            self.fail(where, "top level is not a list")
            return None
        out = []
        for n, e in enumerate(data):
            if (not isinstance(e, dict) or set(e) != {"id", "translation"}
                    or not isinstance(e["id"], str)
                    or not isinstance(e["translation"], str)):
                self.fail(where, "entry %d is not {id, translation} texts" % n)
                return None
            out.append((e["id"], e["translation"]))
        return out

    def counts(self, where, entries, expected):
        got = (len(entries), len({i for i, _ in entries}))
        if got != expected:
            self.fail(where, "entries/distinct ids %s, expected %s" % (got, expected))

    def compare(self, where, en_entries, entries):
        """Entries must carry the ids of en_entries in order; texts must keep
        the English verbs, fields and edge white space."""
        ids_en = [i for i, _ in en_entries]
        ids = [i for i, _ in entries]
        if ids != ids_en:
            for n, (a, b) in enumerate(zip(ids, ids_en)):
                if a != b:
                    self.fail(where, "entry %d has id %r, expected %r" % (n, a, b))
                    break
            else:
                self.fail(where, "%d entries, expected %d" % (len(ids), len(ids_en)))
            return
        for (i, en), (_, tr) in zip(en_entries, entries):
            if not tr.strip():
                self.fail(where, "empty translation for %r" % i)
                continue
            if verbs(tr) != verbs(en):
                self.fail(where, "verbs %s != %s for %r" % (verbs(tr), verbs(en), i))
            if fields(tr) != fields(en):
                self.fail(where, "fields %s != %s for %r" % (
                    sorted(fields(tr).elements()), sorted(fields(en).elements()), i))
            if edges(tr) != edges(en):
                self.fail(where, "leading/trailing white space differs for %r" % i)

    def check_plugin(self, root):
        base = os.path.join(root, "i18n", "resources", "locales")
        cats = {loc: self.load(os.path.join(base, loc + ".all.json")) for loc in LOCALES}
        en = cats[EN]
        if en is None:
            return
        self.counts(EN, en, PLUGIN_COUNTS[EN])
        where = EN
        for i, t in en:
            if not t.strip():
                self.fail(where, "empty text for %r" % i)
        texts = dict(en)
        for i in ENTER_IDS:
            if texts.get(i) != i:
                self.fail(where, "%r must be present with its id as text" % i)
        # en_US entries up to (and including) the first 260 distinct ids
        seen, prefix = set(), []
        n_other = PLUGIN_OTHER_COUNTS[1]
        for i, t in en:
            if i not in seen and len(seen) == n_other:
                break
            seen.add(i)
            prefix.append((i, t))
        for i in ENTER_IDS:
            if i in seen:
                self.fail(where, "%r must lie outside the shared first ids" % i)
        for loc in LOCALES[1:]:
            cat = cats[loc]
            if cat is None:
                continue
            self.counts(loc, cat, PLUGIN_OTHER_COUNTS)
            self.compare(loc, prefix, cat)

    def check_kit(self, root):
        base = os.path.join(root, "hostkit", "resources", "data")
        cats = {loc: self.load(os.path.join(base, loc + ".all.json")) for loc in LOCALES}
        en = cats[EN]
        if en is None:
            return
        self.counts("kit " + EN, en, KIT_COUNTS)
        for i, t in en:
            if i != t:
                self.fail("kit " + EN, "text of %r is not its id" % i)
        for loc in LOCALES[1:]:
            cat = cats[loc]
            if cat is None:
                continue
            self.counts("kit " + loc, cat, KIT_COUNTS)
            self.compare("kit " + loc, en, cat)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(here))
    c = Checker()
    c.check_plugin(root)
    c.check_kit(root)
    for e in c.errors:
        print(e)
    if c.errors:
        print("FAILED: %d problem(s)" % len(c.errors))
        return 1
    print("OK: catalogues consistent")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
