#include "gui/widgets/attente.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/suivi.h"
#include "platform/erreurs.h"
#include "gui/widgets/fenetre_attente.h"

reglages_attente& reglages_des_attentes() {
    static reglages_attente r;
    return r;
}

namespace {
using horloge = std::chrono::steady_clock;

int actions_en_cours = 0;

// The suivi of the working thread, with the tests' hold before each look at
// the stop.
class suivi_du_fil : public suivi_partage {
public:
    std::function<void(long long, long long)> au_rapport;
    void avancer(long long n) override {
        compter(n);
        if (au_rapport) au_rapport(faits(), total());
        regarder_arret();
    }
};

// What the working thread and this one share.
struct travail_partage {
    suivi_du_fil suivi;
    std::mutex m;
    std::condition_variable cv;
    bool fini = false;
    std::exception_ptr erreur;

    bool est_fini() {
        std::lock_guard<std::mutex> l(m);
        return fini;
    }
};

// The working thread, joined however the wait ends: should this thread fail
// while it waits, the work is asked to stop (it stops if it can) and waited for.
class fil_de_travail {
public:
    fil_de_travail(std::shared_ptr<travail_partage> p, std::thread t) : p_(std::move(p)), t_(std::move(t)) {}
    ~fil_de_travail() {
        if (!t_.joinable()) return;
        p_->suivi.demander_arret();
        t_.join();
    }
    void joindre() { t_.join(); }

private:
    std::shared_ptr<travail_partage> p_;
    std::thread t_;
};

// The signs of a long action, kept from one long action to the next within
// the handler that asked for them, and taken away once the event loop is free.
struct signes_attente {
    bool curseur = false;
    QPointer<fenetre_attente> fenetre;
    QPointer<QWidget> active_avant;  // the window that had the focus before it showed
    bool effacement_prevu = false;
} signes;

// The window hidden, the focus given back where it was.
void cacher_fenetre() {
    if (!signes.fenetre || !signes.fenetre->isVisible()) return;
    signes.fenetre->hide();
    if (QWidget* w = signes.active_avant; w && w->isVisible()) w->activateWindow();
}

void montrer_curseur() {
    if (signes.curseur) return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    signes.curseur = true;
}

void retirer_fenetre() {
    cacher_fenetre();
    if (fenetre_attente* f = signes.fenetre) {
        signes.fenetre = nullptr;
        f->deleteLater();
    }
}

void effacer_signes() {
    retirer_fenetre();
    if (signes.curseur) {
        signes.curseur = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

void prevoir_effacement() {
    if (signes.effacement_prevu || (!signes.curseur && !signes.fenetre)) return;
    signes.effacement_prevu = true;
    QTimer::singleShot(0, qApp, [] {
        signes.effacement_prevu = false;
        // Within another long action, that action's end plans it again.
        if (actions_en_cours == 0) effacer_signes();
    });
}

// Refuses what the user does to any window but `permis` (and its children):
// the mouse, the keyboard, the shortcuts, the context menus, and closing a
// window. Without `permis`, refuses it everywhere.
class filtre_attente : public QObject {
public:
    explicit filtre_attente(QWidget* permis) : permis_(permis) { qApp->installEventFilter(this); }
    ~filtre_attente() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close) {
            if (!e->spontaneous() || permis(o)) return false;
            e->ignore();
            return true;
        }
        return de_l_utilisateur(e->type()) && !permis(o);
    }

private:
    static bool de_l_utilisateur(QEvent::Type t) {
        switch (t) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
            case QEvent::InputMethod:
                return true;
            default:
                return false;
        }
    }
    bool permis(QObject* o) const {
        if (!permis_) return false;
        if (auto* w = qobject_cast<QWidget*>(o)) return w == permis_ || permis_->isAncestorOf(w);
        if (auto* f = qobject_cast<QWindow*>(o)) return permis_->window()->windowHandle() == f;
        return false;
    }
    QPointer<QWidget> permis_;
};

// One action waiting for its work.
class attente_en_cours {
public:
    attente_en_cours(const attente& a, std::shared_ptr<travail_partage> p)
        : a_(a), p_(std::move(p)), debut_(horloge::now()) {}

    // Until the work ends, through the steps the file's heading describes.
    void attendre() {
        const reglages_attente& r = reglages_des_attentes();
        if (a_.arret) retirer_fenetre();  // a progress window would hold the button back
        // A long work that follows another within the same handler goes on
        // in the window at once.
        const bool deja_montree = !a_.arret && signes.fenetre;
        if (!deja_montree) {
            std::unique_lock<std::mutex> l(p_->m);
            p_->cv.wait_for(l, r.delai_curseur, [this] { return p_->fini; });
            if (p_->fini) return;
        }
        montrer_curseur();
        if (!deja_montree) {
            boucle(QEventLoop::ExcludeUserInputEvents, nullptr,
                   [this, &r] { return horloge::now() - debut_ >= r.delai_fenetre; });
            if (p_->est_fini()) return;
        }
        QWidget* permis = a_.arret;
        if (!permis) {
            permis = fenetre();
            mettre_a_jour();
            signes.fenetre->show();
        } else {
            QObject::connect(a_.arret, &QAbstractButton::clicked, &reveil_, [p = p_] { p->suivi.demander_arret(); });
        }
        boucle(QEventLoop::AllEvents, permis, [] { return false; });
    }

    // Run by the working thread once its work has ended.
    void reveiller() {
        QMetaObject::invokeMethod(&reveil_, [this] {
            if (boucle_) boucle_->quit();
        }, Qt::QueuedConnection);
    }

private:
    // The progress window, made or taken over from the action before.
    fenetre_attente* fenetre() {
        if (!signes.fenetre) {
            QWidget* parent = a_.fenetre ? a_.fenetre->window() : QApplication::activeWindow();
            signes.fenetre = new fenetre_attente(parent);
            signes.active_avant = QApplication::activeWindow();
        }
        fenetre_attente* f = signes.fenetre;
        f->commencer(a_.texte);
        f->arreter = [p = p_] { p->suivi.demander_arret(); };
        return f;
    }

    // This thread's events until the work ends or `assez` says so, the
    // progress redrawn at every turn of the timer.
    template <class Assez>
    void boucle(QEventLoop::ProcessEventsFlags drapeaux, QWidget* permis, Assez assez) {
        const filtre_attente filtre(permis);
        QEventLoop boucle;
        QTimer tic;
        tic.setInterval(reglages_des_attentes().intervalle);
        QObject::connect(&tic, &QTimer::timeout, &reveil_, [&] {
            if (p_->est_fini() || assez()) {
                boucle.quit();
                return;
            }
            mettre_a_jour();
        });
        boucle_ = &boucle;
        tic.start();
        if (!p_->est_fini() && !assez()) boucle.exec(drapeaux);
        boucle_ = nullptr;
    }

    void mettre_a_jour() {
        const suivi_partage& s = p_->suivi;
        try {
            if (a_.arret) {
                if (a_.montrer_progression) a_.montrer_progression(s.faits(), s.total());
            } else if (signes.fenetre) {
                const double secondes = std::chrono::duration<double>(horloge::now() - debut_).count();
                signes.fenetre->montrer(s.faits(), s.total(), s.arretable(), s.arret_demande(), secondes);
            }
        } catch (...) {
            // A redraw that fails is left for the next one.
        }
    }

    const attente& a_;
    std::shared_ptr<travail_partage> p_;
    horloge::time_point debut_;
    QObject reveil_;
    QEventLoop* boucle_ = nullptr;
};

// The window goes as soon as its action has ended, so that it holds back
// nothing the user does next; the cursor stays busy until the event loop is
// free, and a long work that follows within the same handler shows the
// window again at once.
struct compte_action {
    compte_action() { ++actions_en_cours; }
    ~compte_action() {
        --actions_en_cours;
        cacher_fenetre();
        prevoir_effacement();
    }
};
}  // namespace

bool action_longue_en_cours() { return actions_en_cours > 0; }

namespace {
QString nom_seul(const std::string& chemin) { return QFileInfo(QString::fromStdString(chemin)).fileName(); }
}  // namespace

QString texte_ecriture(const std::string& chemin) {
    return QString::fromUtf8("écriture de « %1 »…").arg(nom_seul(chemin));
}

QString texte_lecture(const std::string& chemin) { return QString::fromUtf8("lecture de « %1 »…").arg(nom_seul(chemin)); }

issue_attente executer_long(const attente& a, double operations, const std::function<void(suivi_travail*)>& travail) {
    const reglages_attente& r = reglages_des_attentes();
    if (actions_en_cours > 0) throw erreur_indice("Une action longue est déjà en cours.");
    if (!(operations >= r.operations_min)) {
        travail(nullptr);
        return issue_attente::faite;
    }
    const compte_action compte;
    auto p = std::make_shared<travail_partage>();
    p->suivi.au_rapport = r.au_rapport;
    attente_en_cours en_cours(a, p);
    std::thread t;
    try {
        t = std::thread([p, &travail, &en_cours] {
            try {
                travail(&p->suivi);
            } catch (...) {
                p->erreur = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> l(p->m);
                p->fini = true;
            }
            p->cv.notify_all();
            en_cours.reveiller();
        });
    } catch (const std::system_error&) {
        travail(nullptr);  // no thread to be had: this one works, as it always has
        return issue_attente::faite;
    }
    fil_de_travail fil(p, std::move(t));
    en_cours.attendre();
    fil.joindre();
    if (!p->erreur) return issue_attente::faite;
    try {
        std::rethrow_exception(p->erreur);
    } catch (const travail_arrete&) {
        return issue_attente::arretee;
    }
}
