/*
 * Turns Oracle SQL into text that MariaDB takes. Most rules parse the statement into nodes, in
 * which a parenthesised group is a single node with children, edit each sequence in place and
 * render it again; the SET ROLE and cursor loop rules look at the outermost sequence only.
 * AdaptForMariaDb chains the rules as text in, text out, so each one parses afresh and sees the
 * earlier rewrites as ordinary SQL. Where a rule meets a shape it does not handle, it leaves that
 * place as it was.
 */
#include "platform/db/SqlAdapter.h"

#include "platform/db/SqlText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <functional>

namespace korvo::sql {

namespace {

Node leaf(Token::Kind kind, const QString& text) {
    Node n;
    n.token = Token{kind, text};
    return n;
}
Node word(const QString& w) { return leaf(Token::Word, w); }
Node space() { return leaf(Token::Space, QStringLiteral(" ")); }

// Applies a rule to the statement's own sequence and to every parenthesised group in it.
void forEachSequence(Nodes& nodes, const std::function<void(Nodes&)>& rule) {
    // The rule runs before the descent, and the groups are looked up only afterwards, so a group
    // that the rule inserts is visited as well.
    rule(nodes);
    for (Node& n : nodes)
        if (n.group) forEachSequence(n.children, rule);
}

QString applyRule(const QString& text, const std::function<void(Nodes&)>& rule) {
    Nodes nodes = Parse(Tokenize(text));
    forEachSequence(nodes, rule);
    return Render(nodes);
}

// Keywords are Word tokens too, so callers must rule out those that can stand in the same place,
// such as VALUES after a table name.
bool isName(const Node& n) {
    return !n.group && (n.token.kind == Token::Word || n.token.kind == Token::QuotedIdent);
}

// Exactly one significant child, a plus: "( + )" is a marker, "(+ 1)" has two children and is not.
bool isOuterJoinMarker(const Node& n) {
    if (!n.group) return false;
    int count = 0;
    bool plus = false;
    for (const Node& c : n.children) {
        if (!c.isSignificant()) continue;
        ++count;
        plus = c.isSymbol("+");
    }
    return count == 1 && plus;
}

// "Emp" in quotes gives Emp. Callers then put the result in capitals, so quoted and plain names
// are compared without regard to case.
QString unquoted(const QString& name) {
    if (name.startsWith(QLatin1Char('"'))) return name.mid(1, name.size() - 2);
    return name;
}

// Splits a sequence at its top-level separators, as chosen by the predicate.
std::vector<Nodes> splitAt(const Nodes& nodes, const std::function<bool(const Nodes&, int)>& isSeparator,
                           Nodes* separators = nullptr) {
    // Starts with one part, so an empty sequence gives one empty part and n separators give n + 1
    // parts; separators[k] stood between parts k and k + 1. The predicate is asked once for each
    // index, in rising order, so it may carry state from node to node.
    std::vector<Nodes> parts(1);
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        if (isSeparator(nodes, i)) {
            if (separators) separators->push_back(nodes[i]);
            parts.emplace_back();
            continue;
        }
        parts.back().push_back(nodes[i]);
    }
    return parts;
}

// The parts of a list, split at its top-level commas.
std::vector<Nodes> splitAtCommas(const Nodes& nodes) {
    // Commas in parentheses belong to a group node and are not seen here: "a, f(b, c)" gives two
    // parts.
    return splitAt(nodes, [](const Nodes& s, int i) { return s[i].isSymbol(","); });
}

int countSignificant(const Nodes& nodes) {
    int c = 0;
    for (const Node& n : nodes) c += n.isSignificant() ? 1 : 0;
    return c;
}

QString trimmedRender(const Nodes& nodes) { return Render(nodes).trimmed(); }

// The words that close a FROM list or a WHERE condition. The outer join, cursor and derived table
// rules share this list, so a word added here moves the limits in all three.
bool isClauseEnd(const Node& n) {
    static const char* words[] = {"GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT", "CONNECT", "START", "FOR"};
    for (const char* w : words)
        if (n.isWord(w)) return true;
    return false;
}

// Qualifiers ("q" of "q.column") that a condition names.
QStringList qualifiersIn(const Nodes& nodes) {
    // Qualifiers come back in capitals, repeats included, and groups are searched too: "a.id =
    // NVL(b.id, a.no)" gives A, B, A.
    QStringList out;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        if (nodes[i].group) {
            out << qualifiersIn(nodes[i].children);
            continue;
        }
        if (!isName(nodes[i])) continue;
        const int dot = i + 1;
        if (dot < static_cast<int>(nodes.size()) && nodes[dot].isSymbol(".") && dot + 1 < static_cast<int>(nodes.size()) &&
            isName(nodes[dot + 1])) {
            // In "schema.table.column" the table is the qualifier.
            if (dot + 2 < static_cast<int>(nodes.size()) && nodes[dot + 2].isSymbol(".")) continue;
            if (i > 0 && nodes[i - 1].isSymbol(".")) continue;
            out << unquoted(nodes[i].token.text).toUpper();
        }
    }
    return out;
}

// One entry of the FROM list. Having any onConditions is what makes it an outer-joined table,
// placed by LEFT JOIN; an entry without them is an inner table.
struct TableRef {
    Nodes nodes;
    QString alias;       // upper case
    QStringList onConditions;
};

// "FROM a, b WHERE a.id = b.id(+) AND a.x = 5" becomes "FROM a LEFT JOIN b ON a.id = b.id WHERE 1
// = 1 AND a.x = 5". The sequence is replaced only by the last statement, so each early return
// leaves it untouched.
void outerJoinsInSequence(Nodes& nodes) {
    const int n = static_cast<int>(nodes.size());
    int from = -1, where = -1, end = n;
    for (int i = 0; i < n; ++i) {
        if (nodes[i].isWord("FROM") && from < 0) from = i;
        else if (nodes[i].isWord("WHERE") && from >= 0 && where < 0) where = i;
        else if (where >= 0 && isClauseEnd(nodes[i])) { end = i; break; }
    }
    if (from < 0 || where < 0) return;

    bool hasMarker = false;
    for (int i = where + 1; i < end; ++i) hasMarker = hasMarker || isOuterJoinMarker(nodes[i]);
    if (!hasMarker) return;

    // The table list, which must be plain comma-separated references.
    Nodes fromNodes(nodes.begin() + from + 1, nodes.begin() + where);
    for (const Node& x : fromNodes)
        if (x.isWord("JOIN")) return;
    std::vector<TableRef> refs;
    for (Nodes& part : splitAtCommas(fromNodes)) {
        TableRef ref;
        ref.nodes = part;
        // The last significant node is the alias, or the table itself when there is none: "emp e"
        // gives E, "hr.emp" gives EMP. A derived table without an alias gets an empty one.
        const int last = PrevSignificant(part, static_cast<int>(part.size()));
        if (last < 0) return;
        ref.alias = isName(part[last]) ? unquoted(part[last].token.text).toUpper() : QString();
        refs.push_back(std::move(ref));
    }

    // The conditions, split at the top-level ANDs that are not part of a BETWEEN.
    Nodes whereNodes(nodes.begin() + where + 1, nodes.begin() + end);
    // Moving single conditions to ON is right only when all of them must hold, which a top-level
    // OR breaks. An OR in parentheses does no harm: its group stays in one piece.
    for (const Node& x : whereNodes)
        if (x.isWord("OR")) return;
    bool inBetween = false;
    Nodes ands;
    std::vector<Nodes> conditions = splitAt(
        whereNodes,
        [&inBetween](const Nodes& s, int i) {
            // In "x BETWEEN 1 AND 5 AND y = 2" the first AND clears the flag and stays in the
            // condition, and the second one splits.
            if (s[i].isWord("BETWEEN")) inBetween = true;
            if (!s[i].isWord("AND")) return false;
            if (inBetween) { inBetween = false; return false; }
            return true;
        },
        &ands);

    for (Nodes& cond : conditions) {
        QString outer;
        bool marked = false;
        for (int i = 0; i < static_cast<int>(cond.size()); ++i) {
            if (!isOuterJoinMarker(cond[i])) continue;
            const int col = PrevSignificant(cond, i);
            // The marker must follow "q.column", with no blanks around the dot. An unqualified
            // column does not tell which table is the outer one, so the whole sequence is then
            // left alone.
            if (col < 2 || !isName(cond[col]) || !cond[col - 1].isSymbol(".") || !isName(cond[col - 2])) return;
            const QString q = unquoted(cond[col - 2].token.text).toUpper();
            // A condition can go to the ON clause of one table only, so markers on two different
            // tables end the attempt.
            if (!outer.isEmpty() && outer != q) return;
            outer = q;
            marked = true;
        }
        if (!marked) continue;
        TableRef* target = nullptr;
        for (TableRef& r : refs)
            if (r.alias == outer) target = &r;
        if (!target) return;
        Nodes clean;
        for (const Node& x : cond)
            if (!isOuterJoinMarker(x)) clean.push_back(x);
        target->onConditions << trimmedRender(clean);
        // The moved condition leaves "1 = 1" behind. This keeps the conditions in step with the
        // ANDs saved in ands, and the WHERE is not left empty when all its conditions move.
        cond = Nodes{space(), leaf(Token::Number, QStringLiteral("1")), space(), leaf(Token::Symbol, QStringLiteral("=")),
                     space(), leaf(Token::Number, QStringLiteral("1")), space()};
    }

    // Inner tables first, in their order; then each outer table once the tables its
    // conditions name are in place.
    QString fromText;
    QStringList placed;
    for (const TableRef& r : refs) {
        if (!r.onConditions.isEmpty()) continue;
        // CROSS JOIN gives the same product as the comma, but JOIN binds tighter than a comma in
        // MariaDB: after "a, b LEFT JOIN c" the ON clause could not name a.
        fromText += fromText.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" CROSS JOIN ");
        fromText += trimmedRender(r.nodes);
        placed << r.alias;
    }
    // When every table is marked as outer, there is none to start the join chain from.
    if (fromText.isEmpty()) return;
    std::vector<const TableRef*> pending;
    for (const TableRef& r : refs)
        if (!r.onConditions.isEmpty()) pending.push_back(&r);
    while (!pending.empty()) {
        // The first pending table is the fallback, so each round places one table and the loop
        // ends even when conditions wait for each other or name a qualifier from an enclosing
        // query.
        auto ready = pending.begin();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            bool ok = true;
            for (const QString& c : (*it)->onConditions) {
                Nodes cn = Parse(Tokenize(c));
                for (const QString& q : qualifiersIn(cn))
                    if (q != (*it)->alias && !placed.contains(q)) ok = false;
            }
            // With "FROM a, c, b WHERE a.id = b.aid(+) AND b.id = c.bid(+)", c comes first in the
            // list but needs b, so b is placed first: "a LEFT JOIN b ON a.id = b.aid LEFT JOIN c
            // ON b.id = c.bid".
            if (ok) { ready = it; break; }
        }
        const TableRef* r = *ready;
        fromText += QStringLiteral(" LEFT JOIN ") + trimmedRender(r->nodes) + QStringLiteral(" ON ") +
                    r->onConditions.join(QStringLiteral(" AND "));
        placed << r->alias;
        pending.erase(ready);
    }
    fromText += QLatin1Char(' ');

    Nodes rebuilt;
    rebuilt.insert(rebuilt.end(), nodes.begin(), nodes.begin() + from + 1);
    // The new table list goes in as one leaf holding finished text. Nothing in this pass can look
    // inside it; the next rule splits it into tokens again.
    rebuilt.push_back(leaf(Token::Word, fromText));
    rebuilt.push_back(nodes[where]);
    for (size_t c = 0; c < conditions.size(); ++c) {
        if (c > 0) rebuilt.push_back(ands[c - 1]);
        rebuilt.insert(rebuilt.end(), conditions[c].begin(), conditions[c].end());
    }
    rebuilt.insert(rebuilt.end(), nodes.begin() + end, nodes.end());
    nodes = std::move(rebuilt);
}

// Takes the literal with its quotes: '9,999' and 'FM990.00' match, 'YYYY-MM-DD' does not. This is
// how RewriteToCharNumber tells number formats from date formats.
bool isNumberFormat(const QString& literal) {
    static const QRegularExpression re(QStringLiteral("^'(FM)?[09,.]+'$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(literal).hasMatch();
}

// Every word of a text, in capitals: names made up for a rewrite must meet none of them,
// since a block's variable hides a column of the same name in its statements.
void collectWords(const Nodes& nodes, QSet<QString>& words) {
    for (const Node& n : nodes) {
        if (n.group) collectWords(n.children, words);
        else if (n.token.kind == Token::Word) words.insert(n.token.text.toUpper());
    }
}

// If R_ID is taken the result is R_ID_2, then R_ID_3 and so on. The chosen name joins taken, so a
// later call with the same set cannot return it again.
QString freeName(const QString& wanted, const QString& fallback, QSet<QString>& taken) {
    // Names of the server are at most 64 characters long.
    const QString base = wanted.size() <= 56 ? wanted : fallback;
    // A base of at most 56 characters leaves eight for the suffix. The fallback's length is not
    // checked here, so the caller has to keep it short.
    QString name = base;
    for (int k = 2; taken.contains(name.toUpper()); ++k) name = base + QLatin1Char('_') + QString::number(k);
    taken.insert(name.toUpper());
    return name;
}

// The significant nodes of a sequence.
Nodes significant(const Nodes& nodes) {
    Nodes out;
    for (const Node& n : nodes)
        if (n.isSignificant()) out.push_back(n);
    return out;
}

// Stricter than isName: quoted identifiers are refused, as these words are compared in capitals
// and built into new names without quotes.
bool isPlainWord(const Node& n) { return !n.group && n.token.kind == Token::Word; }

// The record fields of "SELECT q.column [[AS] alias], ... FROM table [alias], ..." and the
// column each one is, as "table.column": only when every item is a column of a table
// named in the FROM list, so that the field's type is that column's type.
bool cursorColumns(const Nodes& select, QStringList& fields, QStringList& columns) {
    // "SELECT e.id, e.name AS nm FROM emp e" gives the fields id, nm and the columns emp.id,
    // emp.name. The two lists run in parallel. After a false return they may be partly filled and
    // must not be used.
    const int first = NextSignificant(select, -1);
    if (first < 0 || !select[first].isWord("SELECT")) return false;
    const int n = static_cast<int>(select.size());
    int from = -1, fromEnd = n;
    for (int i = first + 1; i < n; ++i) {
        const Node& x = select[i];
        if (x.isWord("UNION") || x.isWord("MINUS") || x.isWord("INTERSECT") || x.isWord("INTO")) return false;
        if (from < 0 && x.isWord("FROM")) from = i;
        else if (from >= 0 && fromEnd == n && (x.isWord("WHERE") || isClauseEnd(x))) fromEnd = i;
    }
    if (from < 0) return false;

    QHash<QString, QString> tables;  // qualifier in capitals -> table as written
    const Nodes fromNodes(select.begin() + from + 1, select.begin() + fromEnd);
    for (const Nodes& part : splitAtCommas(fromNodes)) {
        const Nodes p = significant(part);
        for (const Node& x : p)
            if (!isPlainWord(x) && !x.isSymbol(".")) return false;
        QString table, qualifier;
        if (p.empty() || !isPlainWord(p[0])) return false;
        // "emp" stands for itself as table and qualifier; "emp e" gives table emp and qualifier e;
        // "hr.emp e" gives hr.emp and e.
        if (p.size() == 1 || p.size() == 2) {
            table = p[0].token.text;
            qualifier = p.back().token.text;
        } else if ((p.size() == 3 || p.size() == 4) && p[1].isSymbol(".") && isPlainWord(p[2])) {
            table = p[0].token.text + QLatin1Char('.') + p[2].token.text;
            qualifier = p.back().token.text;
        } else {
            return false;
        }
        // DUAL is no real table, so "DUAL.column%TYPE" would have no column to take a type from.
        if (p.back().isSymbol(".") || p[0].isWord("DUAL") || p.back().isWord("DUAL")) return false;
        if (p.size() == 2 && (p[1].isWord("JOIN") || p[1].isSymbol("."))) return false;
        const QString key = qualifier.toUpper();
        // A qualifier used twice would leave it open which table a column belongs to.
        if (tables.contains(key)) return false;
        tables.insert(key, table);
    }

    const Nodes itemNodes(select.begin() + first + 1, select.begin() + from);
    QSet<QString> seen;
    for (const Nodes& item : splitAtCommas(itemNodes)) {
        Nodes p = significant(item);
        // DISTINCT, UNIQUE or ALL stands before the first item and is no part of it; fields is
        // empty only at that point. The word still reaches the cursor, which is rendered from the
        // untouched select nodes.
        if (fields.isEmpty() && !p.empty() && (p[0].isWord("DISTINCT") || p[0].isWord("UNIQUE") || p[0].isWord("ALL")))
            p.erase(p.begin());
        // Only "q.column", "q.column alias" and "q.column AS alias" pass. An expression has no
        // column whose type its variable could take, so the loop is then not rewritten.
        if (p.size() < 3 || p.size() > 5 || !isPlainWord(p[0]) || !p[1].isSymbol(".") || !isPlainWord(p[2])) return false;
        QString field = p[2].token.text;
        if (p.size() == 4 && isPlainWord(p[3])) field = p[3].token.text;
        else if (p.size() == 5 && p[3].isWord("AS") && isPlainWord(p[4])) field = p[4].token.text;
        else if (p.size() != 3) return false;
        const auto table = tables.constFind(p[0].token.text.toUpper());
        // Two fields of the same name would compete for one entry in the caller's variable map.
        if (table == tables.constEnd() || seen.contains(field.toUpper())) return false;
        seen.insert(field.toUpper());
        fields << field;
        columns << *table + QLatin1Char('.') + p[2].token.text;
    }
    return !fields.isEmpty();
}

// Puts the variables in place of "rec.field" in a loop's body; false when the body names
// the record in any other way.
bool replaceRecordFields(Nodes& nodes, const QString& record, const QHash<QString, QString>& variables) {
    // With the record r, "r.id" becomes the variable r_id. The nodes may already be partly changed
    // when this returns false, so callers must pass a copy that they can throw away.
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        Node& n = nodes[i];
        if (n.group) {
            if (!replaceRecordFields(n.children, record, variables)) return false;
            continue;
        }
        if (!isPlainWord(n) || n.token.text.compare(record, Qt::CaseInsensitive) != 0) continue;
        const int before = PrevSignificant(nodes, i);
        // In "x.r" the word is a member of x that merely shares the record's name.
        if (before >= 0 && nodes[before].isSymbol(".")) continue;
        const int dot = NextSignificant(nodes, i);
        const int field = dot < 0 ? -1 : NextSignificant(nodes, dot);
        // The record used as a whole, say as an argument, has no single variable to stand for it.
        if (field < 0 || !nodes[dot].isSymbol(".") || !isPlainWord(nodes[field])) return false;
        const auto v = variables.constFind(nodes[field].token.text.toUpper());
        if (v == variables.constEnd()) return false;
        n.token.text = *v;
        // The record's node now holds the variable, so the dot and field are removed, along with
        // any blanks between them.
        nodes.erase(nodes.begin() + i + 1, nodes.begin() + field + 1);
    }
    return true;
}

} // namespace

QString RewriteOuterJoins(const QString& text) { return applyRule(text, outerJoinsInSequence); }

QString RewriteDeleteWithoutFrom(const QString& text) {
    return applyRule(text, [](Nodes& nodes) {
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            if (!nodes[i].isWord("DELETE")) continue;
            const int p = PrevSignificant(nodes, i);
            // In "ON DELETE CASCADE" the word is part of a foreign key rule, not the start of a
            // statement.
            if (p >= 0 && nodes[p].isWord("ON")) continue;
            const int j = NextSignificant(nodes, i);
            if (j < 0 || !isName(nodes[j]) || nodes[j].isWord("FROM")) continue;
            // "DELETE emp WHERE ..." becomes "DELETE FROM emp WHERE ...".
            nodes.insert(nodes.begin() + j, {word(QStringLiteral("FROM")), space()});
        }
    });
}

QString RewriteInsertAlias(const QString& text) {
    return applyRule(text, [](Nodes& nodes) {
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            if (!nodes[i].isWord("INSERT")) continue;
            int j = NextSignificant(nodes, i);
            if (j < 0 || !nodes[j].isWord("INTO")) continue;
            j = NextSignificant(nodes, j);
            if (j < 0 || !isName(nodes[j])) continue;
            int last = j;
            // Walks over a qualified name, so that in "hr.emp e" the search for an alias starts
            // after emp.
            while (last + 2 < static_cast<int>(nodes.size()) && nodes[last + 1].isSymbol(".") && isName(nodes[last + 2]))
                last += 2;
            const int alias = NextSignificant(nodes, last);
            if (alias < 0 || !isName(nodes[alias])) continue;
            // In "INSERT INTO emp VALUES (1)" the word after the table is a keyword followed by a
            // group, just as an alias with a column list would be; without this test VALUES would
            // be erased.
            if (nodes[alias].isWord("VALUES") || nodes[alias].isWord("SELECT") || nodes[alias].isWord("WITH")) continue;
            const int after = NextSignificant(nodes, alias);
            if (after < 0 || !(nodes[after].group || nodes[after].isWord("VALUES") || nodes[after].isWord("SELECT"))) continue;
            // "INSERT INTO emp e (id) VALUES (1)" loses the e. MariaDB takes no alias there.
            nodes.erase(nodes.begin() + last + 1, nodes.begin() + alias + 1);
            nodes.insert(nodes.begin() + last + 1, space());
        }
    });
}

QString RewriteUserPseudoColumn(const QString& text) {
    return applyRule(text, [](Nodes& nodes) {
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            if (!nodes[i].isWord("USER")) continue;
            const int p = PrevSignificant(nodes, i);
            const int q = NextSignificant(nodes, i);
            // Passes over "e.user", where the word is a column, and CREATE, ALTER or DROP USER,
            // where it is part of the statement.
            if (p >= 0 && (nodes[p].isSymbol(".") || nodes[p].isWord("CREATE") || nodes[p].isWord("ALTER") ||
                           nodes[p].isWord("DROP")))
                continue;
            // "USER()" is already a function call in MariaDB, and "user.x" uses the word as a
            // qualifier.
            if (q >= 0 && (nodes[q].isSymbol(".") || nodes[q].group)) continue;
            // SESSION_USER() gives name and host: from "scott@localhost" the part before the @ is
            // kept and put in capitals, SCOTT, as Oracle's USER gives it.
            nodes[i].token.text = QStringLiteral("UPPER(SUBSTRING_INDEX(SESSION_USER(), '@', 1))");
        }
    });
}

QString RewritePackageFunctionCalls(const QString& text) {
    return applyRule(text, [](Nodes& nodes) {
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            if (!isName(nodes[i]) || (i > 0 && nodes[i - 1].isSymbol("."))) continue;
            int last = i;
            bool package = false;
            while (last + 2 < static_cast<int>(nodes.size()) && nodes[last + 1].isSymbol(".") && isName(nodes[last + 2])) {
                package = package || unquoted(nodes[last].token.text).startsWith(QLatin1String("PKG_"), Qt::CaseInsensitive);
                // The prefix is tested on each part before this step moves on, so the last part,
                // the function's own name, is never tested. "hr.pkg_a.f" counts as a package call,
                // "hr.pkg_a" does not.
                last += 2;
            }
            if (!package) { i = last; continue; }
            const int next = NextSignificant(nodes, last);
            // "pkg_a.today" becomes "pkg_a.today()", as MariaDB needs the parentheses even without
            // arguments. A call that has its group already is left alone.
            if (next < 0 || !nodes[next].group) {
                Node call;
                call.group = true;
                nodes.insert(nodes.begin() + last + 1, call);
            }
            i = last;
        }
    });
}

QString RewriteToCharNumber(const QString& text) {
    return applyRule(text, [](Nodes& nodes) {
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            if (!nodes[i].isWord("TO_CHAR")) continue;
            if (i > 0 && nodes[i - 1].isSymbol(".")) continue;
            const int g = NextSignificant(nodes, i);
            if (g < 0 || !nodes[g].group) continue;
            std::vector<Nodes> args = splitAtCommas(nodes[g].children);
            // "TO_CHAR(x)" becomes "korvo.ora_to_char_num(x, NULL)", so the function is given two
            // arguments in either form.
            if (args.size() == 1 && countSignificant(args[0]) > 0) {
                nodes[g].children.push_back(leaf(Token::Symbol, QStringLiteral(",")));
                nodes[g].children.push_back(space());
                nodes[g].children.push_back(word(QStringLiteral("NULL")));
            } else if (args.size() == 2) {
                // The format must be a single string literal. With a variable or an expression the
                // text does not show whether a number or a date is formatted, so TO_CHAR stays.
                const int f = NextSignificant(args[1], -1);
                if (f < 0 || countSignificant(args[1]) != 1 || args[1][f].group ||
                    args[1][f].token.kind != Token::String || !isNumberFormat(args[1][f].token.text))
                    continue;
            } else {
                continue;
            }
            nodes[i].token.text = QStringLiteral("korvo.ora_to_char_num");
        }
    });
}

QString RewriteRowIdFunctions(const QString& text) {
    return applyRule(text, [](Nodes& nodes) {
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            const int g = NextSignificant(nodes, i);
            if (g < 0 || !nodes[g].group) continue;
            // CONCAT with one argument returns it as text, so "ROWIDTOCHAR(r)" becomes
            // "CONCAT(r)". CHARTOROWID only loses its name, which leaves "(x)", the argument in
            // parentheses.
            if (nodes[i].isWord("ROWIDTOCHAR")) nodes[i].token.text = QStringLiteral("CONCAT");
            else if (nodes[i].isWord("CHARTOROWID")) nodes[i].token.text = QString();
        }
    });
}

// "SET ROLE clerk IDENTIFIED BY ..." is cut to "SET ROLE clerk". Any other statement is returned
// as the very text passed in, without being rendered again.
QString RewriteSetRole(const QString& text) {
    Nodes nodes = Parse(Tokenize(text));
    const int s = NextSignificant(nodes, -1);
    if (s < 0 || !nodes[s].isWord("SET")) return text;
    const int r = NextSignificant(nodes, s);
    if (r < 0 || !nodes[r].isWord("ROLE")) return text;
    for (int i = r + 1; i < static_cast<int>(nodes.size()); ++i) {
        if (nodes[i].isWord("IDENTIFIED")) {
            nodes.erase(nodes.begin() + i, nodes.end());
            return Render(nodes).trimmed();
        }
    }
    return text;
}

QString RewriteOrderedDerivedTables(const QString& text) {
    return applyRule(text, [](Nodes& nodes) {
        bool inFrom = false;
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            Node& n = nodes[i];
            // The flag stays set across commas, so both groups in "FROM (SELECT ...) a, (SELECT
            // ...) b" are looked at. A subquery after WHERE, ON or in the select list is not.
            if (n.isWord("FROM") || n.isWord("JOIN")) { inFrom = true; continue; }
            if (n.isWord("WHERE") || n.isWord("SELECT") || isClauseEnd(n) || n.isWord("ON")) { inFrom = false; continue; }
            if (!inFrom || !n.group) continue;
            const int first = NextSignificant(n.children, -1);
            if (first < 0 || !n.children[first].isWord("SELECT")) continue;
            bool ordered = false, limited = false;
            for (int k = 0; k < static_cast<int>(n.children.size()); ++k) {
                const Node& c = n.children[k];
                // Only the group's own words count. The ORDER BY of "OVER (ORDER BY x)" lies in a
                // deeper group and does not make the derived table ordered.
                if (c.isWord("ORDER")) {
                    const int by = NextSignificant(n.children, k);
                    ordered = ordered || (by >= 0 && n.children[by].isWord("BY"));
                }
                limited = limited || c.isWord("LIMIT") || c.isWord("FETCH");
            }
            // MariaDB may drop the ORDER BY of a derived table that has no LIMIT. A subquery that
            // already limits its rows keeps its order and could not take a second LIMIT.
            if (ordered && !limited) {
                n.children.push_back(space());
                n.children.push_back(word(QStringLiteral("LIMIT")));
                n.children.push_back(space());
                // This is 2^64 - 1, the largest unsigned 64-bit number, so the limit cuts off no
                // rows.
                n.children.push_back(leaf(Token::Number, QStringLiteral("18446744073709551615")));
            }
        }
    });
}

// "FOR r IN (SELECT e.id FROM emp e) LOOP p(r.id); END LOOP;" becomes a block that declares r_id
// as emp.id%TYPE and a cursor r_CURSOR, opens it, fetches into r_id until %NOTFOUND, runs
// "p(r_id);" in each round and closes the cursor.
QString RewriteCursorForLoops(const QString& text) {
    Nodes nodes = Parse(Tokenize(text));
    QSet<QString> taken;
    collectWords(nodes, taken);
    bool changed = false;
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        if (!nodes[i].isWord("FOR")) continue;
        // A labelled loop ("<<name>> FOR ...") can be left by its name: it stays a loop.
        const int before = PrevSignificant(nodes, i);
        if (before >= 0 && nodes[before].isSymbol(">")) continue;
        const int rec = NextSignificant(nodes, i);
        const int in = rec < 0 ? -1 : NextSignificant(nodes, rec);
        const int select = in < 0 ? -1 : NextSignificant(nodes, in);
        const int loop = select < 0 ? -1 : NextSignificant(nodes, select);
        // "FOR i IN 1..10 LOOP" and "FOR UPDATE" do not have a group between IN and LOOP and are
        // passed over.
        if (loop < 0 || !isPlainWord(nodes[rec]) || !nodes[in].isWord("IN") || !nodes[select].group ||
            !nodes[loop].isWord("LOOP"))
            continue;
        // The body ends at the first END LOOP; a loop inside it leaves the text as it is.
        int end = -1;
        bool nested = false;
        for (int k = loop + 1; k < static_cast<int>(nodes.size()) && end < 0 && !nested; ++k) {
            if (!nodes[k].isWord("LOOP")) continue;
            const int p = PrevSignificant(nodes, k);
            if (p >= 0 && nodes[p].isWord("END")) end = p;
            else nested = true;
        }
        if (end < 0 || nested) continue;
        const int endLoop = NextSignificant(nodes, end);
        const int semicolon = NextSignificant(nodes, endLoop);
        // The block brings its own closing semicolon, so the loop's must follow directly. A loop
        // that ends in "END LOOP name;" is left alone.
        if (semicolon < 0 || !nodes[semicolon].isSymbol(";")) continue;

        QStringList fields, columns;
        if (!cursorColumns(nodes[select].children, fields, columns)) continue;
        const QString record = nodes[rec].token.text;
        // Keeps the made-up names short enough for freeName: 48 characters plus "_CURSOR" make 55,
        // within its 56, and the numbered fallbacks have room too.
        if (record.size() > 48) continue;
        // Names are reserved in a copy, which replaces taken only once the loop is certain to be
        // rewritten. A loop given up halfway reserves nothing.
        QSet<QString> names = taken;
        QHash<QString, QString> variables;
        QStringList vars;
        for (int f = 0; f < fields.size(); ++f) {
            const QString v = freeName(record + QLatin1Char('_') + fields[f],
                                       record + QLatin1Char('_') + QString::number(f + 1), names);
            variables.insert(fields[f].toUpper(), v);
            vars << v;
        }
        const QString cursor = freeName(record + QStringLiteral("_CURSOR"), QStringLiteral("FOR_CURSOR"), names);
        Nodes body(nodes.begin() + loop + 1, nodes.begin() + end);
        if (!replaceRecordFields(body, record, variables)) continue;
        taken = names;

        QString block = QStringLiteral("DECLARE ");
        for (int f = 0; f < vars.size(); ++f) block += vars[f] + QLatin1Char(' ') + columns[f] + QStringLiteral("%TYPE; ");
        block += QStringLiteral("CURSOR ") + cursor + QStringLiteral(" IS ") + Render(nodes[select].children) +
                 QStringLiteral("; BEGIN OPEN ") + cursor + QStringLiteral("; LOOP FETCH ") + cursor +
                 QStringLiteral(" INTO ") + vars.join(QStringLiteral(", ")) + QStringLiteral("; EXIT WHEN ") + cursor +
                 QStringLiteral("%NOTFOUND;") + Render(body) + QStringLiteral("END LOOP; CLOSE ") + cursor +
                 QStringLiteral("; END;");
        // Everything after FOR up to the loop's semicolon goes, and the FOR node itself takes the
        // block as one leaf, so the scan goes on behind it and never enters the new text.
        nodes.erase(nodes.begin() + i + 1, nodes.begin() + semicolon + 1);
        nodes[i] = leaf(Token::Word, block);
        changed = true;
    }
    // Without a rewritten loop the caller gets the original text, not a rendering of it.
    return changed ? Render(nodes) : text;
}

// The cursor step must stay last. Until then a loop's query is a parenthesised group, which the
// other rules treat as a sequence of its own; afterwards it stands open among the block's
// statements, where the outer join rule, which takes the first FROM of a sequence, could no longer
// tell it apart.
QString AdaptForMariaDb(const QString& text) {
    QString t = RewriteSetRole(text);
    t = RewriteOuterJoins(t);
    t = RewriteDeleteWithoutFrom(t);
    t = RewriteInsertAlias(t);
    t = RewriteUserPseudoColumn(t);
    t = RewritePackageFunctionCalls(t);
    t = RewriteToCharNumber(t);
    t = RewriteRowIdFunctions(t);
    t = RewriteOrderedDerivedTables(t);
    t = RewriteCursorForLoops(t);
    return t;
}

} // namespace korvo::sql
