#include "platform/db/SqlAdapter.h"

#include "platform/db/SqlText.h"

#include <QRegularExpression>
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
    rule(nodes);
    for (Node& n : nodes)
        if (n.group) forEachSequence(n.children, rule);
}

QString applyRule(const QString& text, const std::function<void(Nodes&)>& rule) {
    Nodes nodes = Parse(Tokenize(text));
    forEachSequence(nodes, rule);
    return Render(nodes);
}

bool isName(const Node& n) {
    return !n.group && (n.token.kind == Token::Word || n.token.kind == Token::QuotedIdent);
}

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

QString unquoted(const QString& name) {
    if (name.startsWith(QLatin1Char('"'))) return name.mid(1, name.size() - 2);
    return name;
}

// Splits a sequence at its top-level separators, as chosen by the predicate.
std::vector<Nodes> splitAt(const Nodes& nodes, const std::function<bool(const Nodes&, int)>& isSeparator,
                           Nodes* separators = nullptr) {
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

int countSignificant(const Nodes& nodes) {
    int c = 0;
    for (const Node& n : nodes) c += n.isSignificant() ? 1 : 0;
    return c;
}

QString trimmedRender(const Nodes& nodes) { return Render(nodes).trimmed(); }

bool isClauseEnd(const Node& n) {
    static const char* words[] = {"GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT", "CONNECT", "START", "FOR"};
    for (const char* w : words)
        if (n.isWord(w)) return true;
    return false;
}

// Qualifiers ("q" of "q.column") that a condition names.
QStringList qualifiersIn(const Nodes& nodes) {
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

struct TableRef {
    Nodes nodes;
    QString alias;       // upper case
    QStringList onConditions;
};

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
    for (Nodes& part : splitAt(fromNodes, [](const Nodes& s, int i) { return s[i].isSymbol(","); })) {
        TableRef ref;
        ref.nodes = part;
        const int last = PrevSignificant(part, static_cast<int>(part.size()));
        if (last < 0) return;
        ref.alias = isName(part[last]) ? unquoted(part[last].token.text).toUpper() : QString();
        refs.push_back(std::move(ref));
    }

    // The conditions, split at the top-level ANDs that are not part of a BETWEEN.
    Nodes whereNodes(nodes.begin() + where + 1, nodes.begin() + end);
    for (const Node& x : whereNodes)
        if (x.isWord("OR")) return;
    bool inBetween = false;
    Nodes ands;
    std::vector<Nodes> conditions = splitAt(
        whereNodes,
        [&inBetween](const Nodes& s, int i) {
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
            if (col < 2 || !isName(cond[col]) || !cond[col - 1].isSymbol(".") || !isName(cond[col - 2])) return;
            const QString q = unquoted(cond[col - 2].token.text).toUpper();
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
        cond = Nodes{space(), leaf(Token::Number, QStringLiteral("1")), space(), leaf(Token::Symbol, QStringLiteral("=")),
                     space(), leaf(Token::Number, QStringLiteral("1")), space()};
    }

    // Inner tables first, in their order; then each outer table once the tables its
    // conditions name are in place.
    QString fromText;
    QStringList placed;
    for (const TableRef& r : refs) {
        if (!r.onConditions.isEmpty()) continue;
        fromText += fromText.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" CROSS JOIN ");
        fromText += trimmedRender(r.nodes);
        placed << r.alias;
    }
    if (fromText.isEmpty()) return;
    std::vector<const TableRef*> pending;
    for (const TableRef& r : refs)
        if (!r.onConditions.isEmpty()) pending.push_back(&r);
    while (!pending.empty()) {
        auto ready = pending.begin();
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            bool ok = true;
            for (const QString& c : (*it)->onConditions) {
                Nodes cn = Parse(Tokenize(c));
                for (const QString& q : qualifiersIn(cn))
                    if (q != (*it)->alias && !placed.contains(q)) ok = false;
            }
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
    rebuilt.push_back(leaf(Token::Word, fromText));
    rebuilt.push_back(nodes[where]);
    for (size_t c = 0; c < conditions.size(); ++c) {
        if (c > 0) rebuilt.push_back(ands[c - 1]);
        rebuilt.insert(rebuilt.end(), conditions[c].begin(), conditions[c].end());
    }
    rebuilt.insert(rebuilt.end(), nodes.begin() + end, nodes.end());
    nodes = std::move(rebuilt);
}

bool isNumberFormat(const QString& literal) {
    static const QRegularExpression re(QStringLiteral("^'(FM)?[09,.]+'$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(literal).hasMatch();
}

} // namespace

QString RewriteOuterJoins(const QString& text) { return applyRule(text, outerJoinsInSequence); }

QString RewriteDeleteWithoutFrom(const QString& text) {
    return applyRule(text, [](Nodes& nodes) {
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            if (!nodes[i].isWord("DELETE")) continue;
            const int p = PrevSignificant(nodes, i);
            if (p >= 0 && nodes[p].isWord("ON")) continue;
            const int j = NextSignificant(nodes, i);
            if (j < 0 || !isName(nodes[j]) || nodes[j].isWord("FROM")) continue;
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
            while (last + 2 < static_cast<int>(nodes.size()) && nodes[last + 1].isSymbol(".") && isName(nodes[last + 2]))
                last += 2;
            const int alias = NextSignificant(nodes, last);
            if (alias < 0 || !isName(nodes[alias])) continue;
            if (nodes[alias].isWord("VALUES") || nodes[alias].isWord("SELECT") || nodes[alias].isWord("WITH")) continue;
            const int after = NextSignificant(nodes, alias);
            if (after < 0 || !(nodes[after].group || nodes[after].isWord("VALUES") || nodes[after].isWord("SELECT"))) continue;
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
            if (p >= 0 && (nodes[p].isSymbol(".") || nodes[p].isWord("CREATE") || nodes[p].isWord("ALTER") ||
                           nodes[p].isWord("DROP")))
                continue;
            if (q >= 0 && (nodes[q].isSymbol(".") || nodes[q].group)) continue;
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
                last += 2;
            }
            if (!package) { i = last; continue; }
            const int next = NextSignificant(nodes, last);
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
            std::vector<Nodes> args = splitAt(nodes[g].children, [](const Nodes& s, int k) { return s[k].isSymbol(","); });
            if (args.size() == 1 && countSignificant(args[0]) > 0) {
                nodes[g].children.push_back(leaf(Token::Symbol, QStringLiteral(",")));
                nodes[g].children.push_back(space());
                nodes[g].children.push_back(word(QStringLiteral("NULL")));
            } else if (args.size() == 2) {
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
            if (nodes[i].isWord("ROWIDTOCHAR")) nodes[i].token.text = QStringLiteral("CONCAT");
            else if (nodes[i].isWord("CHARTOROWID")) nodes[i].token.text = QString();
        }
    });
}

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
            if (n.isWord("FROM") || n.isWord("JOIN")) { inFrom = true; continue; }
            if (n.isWord("WHERE") || n.isWord("SELECT") || isClauseEnd(n) || n.isWord("ON")) { inFrom = false; continue; }
            if (!inFrom || !n.group) continue;
            const int first = NextSignificant(n.children, -1);
            if (first < 0 || !n.children[first].isWord("SELECT")) continue;
            bool ordered = false, limited = false;
            for (int k = 0; k < static_cast<int>(n.children.size()); ++k) {
                const Node& c = n.children[k];
                if (c.isWord("ORDER")) {
                    const int by = NextSignificant(n.children, k);
                    ordered = ordered || (by >= 0 && n.children[by].isWord("BY"));
                }
                limited = limited || c.isWord("LIMIT") || c.isWord("FETCH");
            }
            if (ordered && !limited) {
                n.children.push_back(space());
                n.children.push_back(word(QStringLiteral("LIMIT")));
                n.children.push_back(space());
                n.children.push_back(leaf(Token::Number, QStringLiteral("18446744073709551615")));
            }
        }
    });
}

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
    return t;
}

} // namespace korvo::sql
